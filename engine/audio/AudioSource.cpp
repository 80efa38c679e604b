/*
 * Plays clips through a Mixer and remembers the voices it started, so they can be stopped or have
 * their volume changed together. Play drives one main voice that it replaces each time, while
 * PlayOneShot adds voices beside it. Both drop finished voices from the list before adding one,
 * and do nothing without a mixer or while inactive.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine::audio {

Mixer* AudioSource::GetMixer() const { return mixer_ ? mixer_ : gameObject().world().Find<Mixer>(); }

std::string AudioSource::Name() const { return sourceName.empty() ? gameObject().Name() : sourceName; }

void AudioSource::Prune() {
  Mixer* m = GetMixer();
  std::erase_if(voices_, [m](const Playing& p) { return !m || !m->IsPlaying(p.id); });
}

void AudioSource::Play() {
  Mixer* m = GetMixer();
  if (!m || !IsActiveAndEnabled()) return;
  // A stopped voice no longer counts as playing, so the Prune after this drops the old main voice
  // while it fades out in the mixer.
  m->Stop(main_);
  Prune();
  main_ = m->Play(clip, {.volume = volume_, .loop = loop_, .source = Name()});
  if (main_.Valid()) voices_.push_back({main_, 1.0f});
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  Mixer* m = GetMixer();
  if (!m || !IsActiveAndEnabled()) return;
  Prune();
  const float scale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  const VoiceId id = m->Play(std::move(oneShot), {.volume = volume_ * scale, .source = Name()});
  if (id.Valid()) voices_.push_back({id, scale});
}

void AudioSource::Stop() {
  if (Mixer* m = GetMixer()) {
    for (const Playing& p : voices_) m->Stop(p.id);
  }
  voices_.clear();
  main_ = {};
}

bool AudioSource::IsPlaying() const {
  Mixer* m = GetMixer();
  return m && std::any_of(voices_.begin(), voices_.end(), [m](const Playing& p) { return m->IsPlaying(p.id); });
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  Prune();
  if (Mixer* m = GetMixer()) {
    // The stored scale keeps one-shots in proportion: volume 0.5 with scale 0.6 gives 0.3.
    for (const Playing& p : voices_) m->SetVolume(p.id, volume_ * p.scale);
  }
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (Mixer* m = GetMixer()) m->SetLoop(main_, loop);
}

}  // namespace engine::audio
