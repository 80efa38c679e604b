/*
 * Play and SetOn only record what is wanted; Apply brings the mixer into line with it. The wanted
 * key survives switching off, so switching on again starts that track.
 */
#include "game/feedback/MusicPlayer.h"

#include "engine/core/World.h"
#include "game/feedback/ThemeMusic.h"

MusicPlayer& MusicPlayer::Of(engine::World& world) {
  if (MusicPlayer* m = world.Find<MusicPlayer>()) return *m;
  return world.Emplace<MusicPlayer>(world);
}

void MusicPlayer::Play(const std::string& key) {
  wanted_ = key;
  Apply();
}

void MusicPlayer::SetOn(bool on) {
  on_ = on;
  Apply();
}

void MusicPlayer::Apply() {
  const std::string next = on_ ? wanted_ : std::string();
  engine::audio::Mixer* mixer = world_.Find<engine::audio::Mixer>();
  // Asking again for a track that is still sounding must not restart it; one whose voice has ended
  // is started anew.
  if (next == playing_ && (next.empty() || (mixer && mixer->IsPlaying(voice_)))) return;
  if (mixer && voice_.Valid()) mixer->Stop(voice_, on_ ? kFadeSeconds : kOffSeconds);
  voice_ = {};
  playing_.clear();
  if (next.empty() || !mixer) return;
  auto it = clips_.find(next);
  // A null clip is cached too, so an unknown key is looked up only once.
  if (it == clips_.end()) it = clips_.emplace(next, ThemeMusic::Clip(next)).first;
  if (!it->second) return;  // not a loop we know
  voice_ = mixer->Play(it->second, {.volume = kVolume, .loop = true, .source = kSource, .fadeIn = kFadeSeconds});
  // After a failed start playing_ stays empty, so the next Apply tries again.
  if (voice_.Valid()) playing_ = next;
}
