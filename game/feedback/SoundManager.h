#pragma once
// Plays the game's sound effects by key, with the player's sound and vibration settings.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"
#include "engine/tween/Tween.h"

namespace engine::audio {
class AudioLibrary;
}

enum class Type { MUSIC = 0, EFFECT = 1 };

struct Sound {
  std::string name;
  std::shared_ptr<const engine::audio::AudioClip> clip;
  float volume = 1.0f;
  float pitch = 1.0f;
  engine::audio::AudioSource* source = nullptr;
  bool isLoop = false;
  Type type = Type::EFFECT;
  engine::TweenHandle tween;
};

class SoundManager : public engine::Component {
 public:
  static inline engine::WorldInstance<SoundManager> Instance;
  // The synthesized clips; the app sets it once at start.
  static inline const engine::audio::AudioLibrary* library = nullptr;

  engine::audio::AudioSource* sortSource = nullptr;
  engine::audio::AudioSource* longSource = nullptr;
  bool playLoopSound = false;
  std::vector<Sound> sounds;
  // The background loop of this scene (a ThemeMusic key), started with the manager; empty for none.
  std::string music;

  void PlaySFXByPublicSource(const std::string& name, float volumeScale, bool isStack);
  void PlaySFX(engine::audio::AudioSource* audioSource, const std::string& name, float volumeScale, bool isStack);
  void ClickButtonSound();
  engine::Routine PlayLoopSound(std::string name, float volume, float delayTime);
  void StopLoopSound();

  bool SoundOn() const { return m_SoundOn; }
  void SetSoundOn(bool v);
  bool VibrateOn() const { return m_VibrateOn; }
  void SetVibrateOn(bool v);

  // Plays through the manager when one exists; a no-op otherwise.
  static void Play(engine::World& world, const std::string& name, float volumeScale = 1.0f, bool isStack = false);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Sound* Find(const std::string& name);
  bool m_SoundOn = true;
  bool m_VibrateOn = true;
};
