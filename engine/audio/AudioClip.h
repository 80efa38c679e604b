#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 44100;

// A mono clip of float samples in [-1, 1] at kSampleRate.
struct AudioClip {
  std::string key;
  std::vector<float> samples;
  int sampleRate = kSampleRate;
  // Sound-table defaults carried for the game's sound player; the mixer applies neither.
  float volume = 1.0f;
  bool loop = false;

  double Seconds() const { return sampleRate > 0 ? double(samples.size()) / sampleRate : 0.0; }
  float Peak() const;
  float Rms() const;
  std::vector<std::int16_t> ToInt16() const;
};

// Writes a 16-bit mono PCM WAV file. Returns false and fills *error on failure.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine::audio
