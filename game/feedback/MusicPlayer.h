#pragma once
// The background loop. A service of the world, so it plays on across scene loads: the next level's
// scene asks for its loop, and only a different one fades across.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"

namespace engine {
class World;
}

class MusicPlayer {
 public:
  static constexpr float kVolume = 0.45f;     // well under the effects
  static constexpr float kFadeSeconds = 1.2f; // across a change of loop
  static constexpr float kOffSeconds = 0.3f;  // when sound is switched off
  static constexpr const char* kSource = "music";

  explicit MusicPlayer(engine::World& world) : world_(world) {}
  static MusicPlayer& Of(engine::World& world);

  // The loop to play from now on (a ThemeMusic key); empty for none.
  void Play(const std::string& key);
  // The player's sound setting: off stops the loop, on starts it again.
  void SetOn(bool on);
  bool On() const { return on_; }
  const std::string& Wanted() const { return wanted_; }
  const std::string& Playing() const { return playing_; }

 private:
  void Apply();

  engine::World& world_;
  std::string wanted_;
  std::string playing_;
  bool on_ = true;
  engine::audio::VoiceId voice_;
  std::map<std::string, std::shared_ptr<const engine::audio::AudioClip>, std::less<>> clips_;
};
