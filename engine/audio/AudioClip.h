#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

inline constexpr int kSampleRate = 44100;

// Audio made while it plays, block by block, on the mixer's thread: it must not allocate, lock or block.
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Writes the next `frames` samples. A stream of a looping clip runs on seamlessly past the clip's length.
  virtual void Render(float* out, int frames) = 0;
};

// A mono clip of float samples in [-1, 1] at kSampleRate. Its samples are given whole, or made on
// demand (synthesized on the first Samples(), or streamed as it plays): either way its length is known
// at once, so a mixer that makes no sound can play it without making any.
struct AudioClip {
  std::string key;
  // Given whole; for a clip made on demand, filled by the first Samples() (main thread).
  mutable std::vector<float> samples;
  int sampleRate = kSampleRate;
  // Sound-table defaults carried for the game's sound player; the mixer applies neither.
  float volume = 1.0f;
  bool loop = false;

  // Made by `make` on the first Samples(), which must give exactly `frames` samples.
  static std::shared_ptr<AudioClip> OnDemand(std::string key, std::size_t frames,
                                             std::function<std::vector<float>()> make);
  // Played through a new stream from `open` each time; Samples() are `make`'s (e.g. one cycle of the loop).
  static std::shared_ptr<AudioClip> Streamed(std::string key, std::size_t frames,
                                             std::function<std::unique_ptr<AudioStream>()> open,
                                             std::function<std::vector<float>()> make);

  std::size_t Frames() const { return make_ ? frames_ : samples.size(); }
  double Seconds() const { return sampleRate > 0 ? double(Frames()) / sampleRate : 0.0; }
  // Whether the samples are there (a clip made on demand has not been asked yet otherwise).
  bool Ready() const { return !make_; }
  const std::vector<float>& Samples() const;
  bool IsStreamed() const { return bool(open_); }
  std::unique_ptr<AudioStream> OpenStream() const { return open_ ? open_() : nullptr; }

  float Peak() const;
  float Rms() const;
  std::vector<std::int16_t> ToInt16() const;

 private:
  std::size_t frames_ = 0;
  mutable std::function<std::vector<float>()> make_;
  std::function<std::unique_ptr<AudioStream>()> open_;
};

// Writes a 16-bit mono PCM WAV file. Returns false and fills *error on failure.
bool WriteWav(const AudioClip& clip, const std::filesystem::path& path, std::string* error = nullptr);

}  // namespace engine::audio
