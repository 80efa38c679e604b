/*
 * Plays effects by key through two audio sources and keeps the sound and vibration settings in
 * step with the user data. Awake builds the sound table from the library, and Start applies the
 * stored settings before asking for the scene's music. Effects, whether from the static Play or
 * the loop routine, end in PlaySFX, which checks the setting and looks up the key.
 */
#include "game/feedback/SoundManager.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/GameObject.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/MusicPlayer.h"

void SoundManager::Awake() {
  Instance.Set(this);
  sortSource = gameObject().AddComponent<engine::audio::AudioSource>();
  sortSource->sourceName = "sortSource";
  longSource = gameObject().AddComponent<engine::audio::AudioSource>();
  longSource->sourceName = "longSource";
  // A table filled beforehand is kept as it is.
  if (library && sounds.empty()) {
    for (const std::string& key : library->Keys()) {
      Sound s;
      s.name = key;
      s.clip = library->Find(key);
      // A key without a clip still gets an entry, at volume 1 and not looping.
      s.volume = s.clip ? s.clip->volume : 1.0f;
      s.isLoop = s.clip && s.clip->loop;
      sounds.push_back(std::move(s));
    }
  }
}

void SoundManager::Start() {
  if (GameManager::Instance(world())) {
    const UserData& data = GameManager::Instance(world())->GetUserData();
    SetSoundOn(data.soundOn);
    SetVibrateOn(data.vibrateOn);
  }
  // After the setting, so a player who turned sound off hears no bar of it.
  if (!music.empty()) MusicPlayer::Of(world()).Play(music);
}

void SoundManager::OnDestroy() {
  for (Sound& s : sounds) s.tween.Kill();
  Instance.Release(this);
}

Sound* SoundManager::Find(const std::string& name) {
  for (Sound& s : sounds)
    if (s.name == name) return &s;
  return nullptr;
}

void SoundManager::PlaySFXByPublicSource(const std::string& name, float volumeScale, bool isStack) {
  PlaySFX(sortSource, name, volumeScale, isStack);
}

void SoundManager::PlaySFX(engine::audio::AudioSource* audioSource, const std::string& name, float volumeScale,
                           bool isStack) {
  if (!m_SoundOn) return;
  Sound* s = Find(name);
  if (!s || !audioSource) return;
  audioSource->PlayOneShot(s->clip, s->volume * volumeScale);
  if (isStack) return;
  // A repeat within the fade plays quieter, so rapid non-stacked calls don't pile up.
  s->volume = 0.0f;
  // The earlier fade must stop, or two tweens would write the same volume.
  s->tween.Kill();
  std::string key = s->name;
  s->tween = engine::Tween::Virtual(*this, 0.0f, 1.0f, 0.3f,
                                    [this, key](float v) {
                                      // Looked up by name at each step, because a pointer into the
                                      // vector would dangle if the table grew during the fade.
                                      if (Sound* e = Find(key)) e->volume = v;
                                    })
                 .SetEase(engine::Ease::InOutSine)
                 .SetLink(this);
}

void SoundManager::ClickButtonSound() { PlaySFXByPublicSource(GameConfigs::CLICK_KEY, 0.7f, false); }

// The name is taken by value because the routine outlives the call that started it.
engine::Routine SoundManager::PlayLoopSound(std::string name, float volume, float delayTime) {
  if (!m_SoundOn) co_return;
  playLoopSound = true;
  // The flag is read again only after the wait, so StopLoopSound silences the source at once while
  // the routine ends up to delayTime later.
  while (playLoopSound) {
    PlaySFX(longSource, name, volume, false);
    co_await engine::Wait::Seconds(delayTime);
  }
}

void SoundManager::StopLoopSound() {
  playLoopSound = false;
  if (longSource) longSource->Stop();
}

void SoundManager::SetSoundOn(bool v) {
  m_SoundOn = v;
  // Done before the GameManager check, so the music follows the switch even when there is no
  // profile to save.
  MusicPlayer::Of(world()).SetOn(v);
  if (!GameManager::Instance(world())) return;
  GameManager::Instance(world())->GetUserData().soundOn = v;
  GameManager::Instance(world())->SaveProfile();
}

void SoundManager::SetVibrateOn(bool v) {
  m_VibrateOn = v;
  if (!GameManager::Instance(world())) return;
  GameManager::Instance(world())->GetUserData().vibrateOn = v;
  GameManager::Instance(world())->SaveProfile();
}

void SoundManager::Play(engine::World& world, const std::string& name, float volumeScale, bool isStack) {
  if (SoundManager* s = Instance(world)) s->PlaySFXByPublicSource(name, volumeScale, isStack);
}
