#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SfxSynth.h"

namespace engine::audio {

// The game's sound clips: data/sounds.json maps each key to synth parameters, and every clip is
// synthesized once: when the library loads, or on its first play where start-up must stay short or
// nothing may ever hear it.
//
//   { "sounds": { "Click": { "about": "...", "peak": 0.8, "layers": [ { "wave": "square", ... } ] } } }
class AudioLibrary {
 public:
  static constexpr const char* kFileName = "sounds.json";
  enum class Synthesis { AtLoad, OnFirstPlay };

  // For the loads that follow.
  void SetSynthesis(Synthesis when) { synthesis_ = when; }

  // Loads <dataDir>/sounds.json. All or nothing: on any error the library stays as it was and Errors()
  // names the file, the entry and the field of each problem.
  bool Load(const std::filesystem::path& dataDir);
  bool LoadFile(const std::filesystem::path& file);
  bool LoadJson(std::string_view text, const std::string& fileName);

  const std::vector<std::string>& Errors() const { return errors_; }
  std::string ErrorText() const;  // one error a line

  // Null for an unknown key.
  std::shared_ptr<const AudioClip> Find(std::string_view key) const;
  const SfxDefinition* Definition(std::string_view key) const;
  bool Contains(std::string_view key) const { return clips_.count(key) != 0; }
  std::vector<std::string> Keys() const;  // sorted
  std::size_t Size() const { return clips_.size(); }

  // Wall-clock time the last successful load spent synthesizing (none when on first play).
  double SynthesisMilliseconds() const { return synthesisMs_; }

 private:
  struct Entry {
    SfxDefinition def;
    std::shared_ptr<const AudioClip> clip;
  };
  std::map<std::string, Entry, std::less<>> clips_;
  std::vector<std::string> errors_;
  double synthesisMs_ = 0.0;
  Synthesis synthesis_ = Synthesis::AtLoad;
};

}  // namespace engine::audio
