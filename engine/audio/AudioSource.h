#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/core/Component.h"

namespace engine::audio {

// Plays clips from a scene object on a mixer (the current one unless SetMixer chose another).
// Stop, disabling and destroying silence everything this source started, one-shots included.
class AudioSource : public engine::Component {
 public:
  std::shared_ptr<const AudioClip> clip;  // what Play() plays
  std::string sourceName;                 // recorded with each play; empty: the object's name

  // Plays `clip`, replacing what an earlier Play() started; loops if Loop().
  void Play();
  // Plays a clip once at Volume() x volumeScale, overlapping anything already playing.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
  void Stop();
  bool IsPlaying() const;

  float Volume() const { return volume_; }
  void SetVolume(float volume);  // also changes what is playing
  bool Loop() const { return loop_; }
  void SetLoop(bool loop);       // also changes the clip started by Play()

  // The mixer it was given, else its world's (a service of the world), or null.
  Mixer* GetMixer() const;
  void SetMixer(Mixer* mixer) { mixer_ = mixer; }

  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  struct Playing {
    VoiceId id;
    float scale;
  };
  std::string Name() const;
  void Prune();

  float volume_ = 1.0f;
  bool loop_ = false;
  Mixer* mixer_ = nullptr;
  VoiceId main_;
  std::vector<Playing> voices_;
};

}  // namespace engine::audio
