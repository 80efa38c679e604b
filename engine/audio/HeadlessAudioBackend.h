#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine::audio {

// No device at all: records every play so tests can check what a player would hear, and keeps
// the loudest sample that Mixer::Advance produced.
class HeadlessAudioBackend final : public AudioBackend {
 public:
  // `keepSamples` false: nothing reads the output, so the mixer skips making it (plays are still
  // recorded, and voices end when they would have).
  explicit HeadlessAudioBackend(bool keepSamples = true) : keepSamples_(keepSamples) {}
  bool Open(Mixer&, std::string*) override { return true; }
  void Close() override {}
  bool IsDevice() const override { return false; }
  std::string_view Name() const override { return "headless"; }
  void OnPlay(const PlayRecord& record) override { plays_.push_back(record); }
  void OnMixed(const float* samples, int frames) override;
  bool WantsSamples() const override { return keepSamples_; }

  const std::vector<PlayRecord>& Plays() const { return plays_; }
  // Plays of one key, optionally only from one source.
  std::size_t Count(std::string_view key, std::string_view source = {}) const;
  const PlayRecord* Last() const { return plays_.empty() ? nullptr : &plays_.back(); }
  void Clear();

  float OutputPeak() const { return outputPeak_; }
  long long FramesMixed() const { return framesMixed_; }

 private:
  std::vector<PlayRecord> plays_;
  float outputPeak_ = 0.0f;
  long long framesMixed_ = 0;
  bool keepSamples_ = true;
};

}  // namespace engine::audio
