/*
 * Mixes a fixed set of voice slots into one mono signal, applies master gain, limiter and soft
 * clip, and copies it to each output channel. Play fills a slot and returns a handle of slot and
 * generation, by which later calls find the voice. A mutex guards the voices and the master, mute
 * and pause settings, because a device backend pulls from Mix on its own thread. Without a device,
 * Advance turns elapsed time into frames and either runs Mix or moves the voices on silently. A
 * stopped voice holds its slot until it has faded out or its clip ends.
 */
#include "engine/audio/Mixer.h"

#include "engine/core/World.h"

#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

constexpr float kRampStep = 1.0f / (0.005f * float(kSampleRate));  // full scale in 5 ms
constexpr float kLimitThreshold = 0.9f;
constexpr float kClipKnee = 0.85f;
// Release of the limiter: about 120 ms to recover 1/e.
const float kLimiterRelease = std::exp(-1.0f / (0.12f * float(kSampleRate)));

// NaN and infinity become 0, since a non-finite gain would carry into the mix and the limiter's
// envelope.
float CleanVolume(float v, float hi) { return std::isfinite(v) ? std::clamp(v, 0.0f, hi) : 0.0f; }

// Clamps to the target, so it is reached exactly; AdvanceVoice's test of gain against target
// relies on that.
float Approach(float value, float target, float step) {
  if (value < target) return std::min(target, value + step);
  if (value > target) return std::max(target, value - step);
  return value;
}

// Gain change a sample that goes from `from` to `to` in `seconds`, and never slower than a click-free cut.
float FadeStep(float from, float to, float seconds) {
  if (!(seconds > 0.0f) || !std::isfinite(seconds)) return kRampStep;
  // Fading 0 to 1 over 0.5 s gives 1/22050 a sample, while a fade of 1 ms is held to kRampStep and
  // takes 5 ms. The 1e-9 floor keeps the step above zero when from equals to.
  return std::min(kRampStep, std::max(std::fabs(to - from) / (seconds * float(kSampleRate)), 1e-9f));
}

// One sample on: false once the voice has ended (its clip ran out, or a stop faded it to silence).
template <class V> bool MoveOn(V& v) {
  using S = decltype(v.state);
  if (++v.pos >= v.frames) {
    // A stopping voice does not wrap, so a loop ends at the clip's end even if its fade is
    // unfinished.
    if (v.loop && v.state == S::Playing) {
      v.pos = 0;
    } else {
      v.state = S::Free;
      return false;
    }
  }
  if (v.state == S::Stopping && v.gain <= 0.0f) {
    v.state = S::Free;
    return false;
  }
  return true;
}

// Identity below the knee, then bends smoothly towards kMaxOutput without ever reaching it.
float SoftClip(float x) {
  const float a = std::fabs(x);
  if (a <= kClipKnee) return x;
  const float room = Mixer::kMaxOutput - kClipKnee;
  // tanh has slope 1 at 0, so the curve leaves the straight part without a kink.
  const float y = kClipKnee + room * std::tanh((a - kClipKnee) / room);
  return x < 0.0f ? -y : y;
}

}  // namespace

Mixer::Mixer(int voices) : voices_(std::size_t(std::max(voices, kMinVoices))) { scratch_.reserve(4096); }

Mixer::~Mixer() {
  Close();
}

bool Mixer::Open(std::unique_ptr<AudioBackend> backend, std::string* error) {
  // The old output is closed first, so after a failed Open the mixer has no backend.
  Close();
  if (!backend) {
    if (error) *error = "no audio backend given";
    return false;
  }
  if (!backend->Open(*this, error)) return false;
  backend_ = std::move(backend);
  return true;
}

void Mixer::Close() {
  if (backend_) {
    backend_->Close();
    backend_.reset();
  }
}

Mixer::Voice* Mixer::Find(VoiceId id) {
  // Expects mutex_ to be held. The generation test rejects a handle whose slot has since been
  // reused, so a late Stop cannot cut off the newer sound.
  if (!id.Valid() || id.slot >= voices_.size()) return nullptr;
  Voice& v = voices_[id.slot];
  return v.state != State::Free && v.generation == id.generation ? &v : nullptr;
}

const Mixer::Voice* Mixer::Find(VoiceId id) const { return const_cast<Mixer*>(this)->Find(id); }

VoiceId Mixer::Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options) {
  if (!clip || clip->Frames() == 0) return {};
  PlayRecord record{clip->key, options.source, CleanVolume(options.volume, 4.0f), Now(), options.loop};
  std::unique_ptr<AudioStream> stream;
  // Synthesis or opening a stream happens before the lock is taken, so it does not hold up a
  // thread waiting to mix.
  if (MakesSamples()) {
    if (clip->IsStreamed()) stream = clip->OpenStream();
    else clip->Samples();
  }
  VoiceId id;
  {
    std::lock_guard lock(mutex_);
    std::size_t slot = voices_.size();
    for (std::size_t i = 0; i < voices_.size(); ++i) {
      if (voices_[i].state == State::Free) {
        slot = i;
        break;
      }
    }
    if (slot == voices_.size()) {
      // All busy: take the oldest, preferring one that is already fading out, then a one-shot.
      auto rank = [](const Voice& v) { return v.state == State::Stopping ? 0 : v.loop ? 2 : 1; };
      slot = 0;
      for (std::size_t i = 1; i < voices_.size(); ++i) {
        const Voice& a = voices_[i];
        const Voice& b = voices_[slot];
        if (rank(a) < rank(b) || (rank(a) == rank(b) && a.serial < b.serial)) slot = i;
      }
    }
    Voice& v = voices_[slot];
    v.frames = clip->Frames();
    v.clip = std::move(clip);
    v.stream = std::move(stream);
    v.pos = 0;
    v.gain = options.fadeIn > 0.0f ? 0.0f : record.volume;  // by default no fade in: keep the attack
    v.target = record.volume;
    v.step = FadeStep(0.0f, record.volume, options.fadeIn);
    v.loop = options.loop;
    v.state = State::Playing;
    // A new generation makes handles to the slot's previous sound stale; on wrap-around it skips
    // to 1, so a started voice does not get 0.
    v.generation = v.generation + 1 == 0 ? 1 : v.generation + 1;
    v.serial = nextSerial_++;
    v.source = options.source;
    id = {std::uint32_t(slot), v.generation};
  }
  // Called outside the lock's scope, so the backend's work does not delay mixing.
  if (backend_) backend_->OnPlay(record);
  return id;
}

void Mixer::Stop(VoiceId id, float fadeSeconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) {
    // A second stop may shorten a fade, never lengthen it.
    const float step = FadeStep(v->gain, 0.0f, fadeSeconds);
    v->step = v->state == State::Stopping ? std::max(v->step, step) : step;
    v->state = State::Stopping;
    v->target = 0.0f;
  }
}

void Mixer::StopSource(std::string_view source) {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    // Release leaves source set, so a free slot can still match by name; voices already fading
    // keep their own step.
    if (v.state == State::Playing && v.source == source) {
      v.state = State::Stopping;
      v.target = 0.0f;
      v.step = kRampStep;
    }
  }
}

void Mixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.state == State::Playing) {
      v.state = State::Stopping;
      v.target = 0.0f;
      v.step = kRampStep;
    }
  }
}

bool Mixer::IsPlaying(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = Find(id);
  // A fading voice counts as not playing, though ActiveVoices still includes it.
  return v && v->state == State::Playing;
}

void Mixer::SetVolume(VoiceId id, float volume, float fadeSeconds) {
  std::lock_guard lock(mutex_);
  // The state test keeps a voice that is fading out from being raised again.
  if (Voice* v = Find(id); v && v->state == State::Playing) {
    v->target = CleanVolume(volume, 4.0f);
    v->step = FadeStep(v->gain, v->target, fadeSeconds);
  }
}

void Mixer::SetLoop(VoiceId id, bool loop) {
  std::lock_guard lock(mutex_);
  if (Voice* v = Find(id)) v->loop = loop;
}

int Mixer::ActiveVoices() const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.state != State::Free; }));
}

void Mixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = CleanVolume(volume, 1.0f);
}

float Mixer::MasterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void Mixer::SetMuted(bool muted) {
  std::lock_guard lock(mutex_);
  // Takes effect as a ramp: mixing moves masterGain_ towards 0, or back to master_, by kRampStep a
  // sample.
  muted_ = muted;
}

bool Mixer::Muted() const {
  std::lock_guard lock(mutex_);
  return muted_;
}

void Mixer::SetPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}

bool Mixer::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void Mixer::Release(Voice& v) {
  v.clip.reset();
  v.stream.reset();
}

void Mixer::MixMono(float* mono, int frames) {
  std::fill(mono, mono + frames, 0.0f);
  // Paused output is plain silence, and voices, master gain and limiter all hold where they are.
  if (paused_) return;
  for (Voice& v : voices_) {
    if (v.state == State::Free) continue;
    if (v.stream) {
      if (streamBuf_.size() < std::size_t(frames)) streamBuf_.resize(std::size_t(frames));
      // A whole block is rendered even if the voice ends partway; the loop below drops the rest.
      v.stream->Render(streamBuf_.data(), frames);
      for (int f = 0; f < frames; ++f) {
        v.gain = Approach(v.gain, v.target, v.step);
        mono[f] += streamBuf_[std::size_t(f)] * v.gain;
        if (!MoveOn(v)) break;
      }
    } else if (v.clip->samples.size() == v.frames) {
      const float* s = v.clip->samples.data();
      for (int f = 0; f < frames; ++f) {
        v.gain = Approach(v.gain, v.target, v.step);
        mono[f] += s[v.pos] * v.gain;
        if (!MoveOn(v)) break;
      }
    } else {
      AdvanceVoice(v, frames);  // started while the mixer made no sound: it goes on silently
    }
    if (v.state == State::Free) Release(v);
  }

  const float masterTarget = muted_ ? 0.0f : master_;
  for (int f = 0; f < frames; ++f) {
    masterGain_ = Approach(masterGain_, masterTarget, kRampStep);
    const float x = mono[f] * masterGain_;
    // Peak limiter with instant attack: |x * gain| never exceeds the threshold; the clipper only rounds
    // the last stretch below it.
    limiterEnv_ = std::max(std::fabs(x), limiterEnv_ * kLimiterRelease);
    // For a peak of 1.8 the gain is 0.5, giving 0.9; as the envelope decays, the gain climbs back
    // to 1 gradually.
    const float gain = limiterEnv_ > kLimitThreshold ? kLimitThreshold / limiterEnv_ : 1.0f;
    mono[f] = SoftClip(x * gain);
  }
}

void Mixer::AdvanceVoice(Voice& v, int frames) {
  const std::size_t n = v.frames;
  for (int f = 0; f < frames; ++f) {
    if (v.gain == v.target && v.state == State::Playing) {
      // Steady: the rest of the span in one move.
      const std::size_t rest = std::size_t(frames - f);
      if (v.loop) {
        // With 1000 frames, position 900 and 300 left to advance, the voice lands at 200.
        v.pos = (v.pos + rest) % n;
      } else if (n - v.pos > rest) {
        v.pos += rest;
      } else {
        // Reaching the end exactly also ends the voice, matching the >= test in MoveOn.
        v.pos = n;
        v.state = State::Free;
      }
      break;
    }
    v.gain = Approach(v.gain, v.target, v.step);
    if (!MoveOn(v)) break;
  }
}

void Mixer::AdvanceVoices(int frames) {
  if (paused_) return;  // as MixMono: voices hold their place
  for (Voice& v : voices_) {
    if (v.state == State::Free) continue;
    AdvanceVoice(v, frames);
    if (v.state == State::Free) Release(v);
  }
  const float masterTarget = muted_ ? 0.0f : master_;
  for (int f = 0; f < frames && masterGain_ != masterTarget; ++f) masterGain_ = Approach(masterGain_, masterTarget, kRampStep);
}

void Mixer::Mix(float* out, int frames, int channels) {
  if (frames <= 0 || channels <= 0) return;
  std::lock_guard lock(mutex_);
  if (scratch_.size() < std::size_t(frames)) scratch_.resize(std::size_t(frames));
  MixMono(scratch_.data(), frames);
  for (int f = 0; f < frames; ++f) {
    // Interleaved: with 2 channels, frame 3 fills out[6] and out[7].
    for (int c = 0; c < channels; ++c) out[f * channels + c] = scratch_[std::size_t(f)];
  }
}

void Mixer::Advance(double seconds) {
  // A device pulls from Mix itself, so advancing here too would move the voices twice. The negated
  // test also turns away NaN.
  if (!(seconds > 0.0) || (backend_ && backend_->IsDevice())) return;
  // A stalled frame catches up at most 10 s of audio.
  advanceCarry_ = std::min(advanceCarry_ + seconds * kSampleRate, 10.0 * kSampleRate);
  const int frames = int(advanceCarry_);
  if (frames <= 0) return;
  // The fraction is kept for the next call: steps of 306.25 frames render 306, 306, 306, then 307.
  advanceCarry_ -= frames;
  if (backend_ && !backend_->WantsSamples()) {
    std::lock_guard lock(mutex_);
    AdvanceVoices(frames);
    return;
  }
  if (advanceBuf_.size() < std::size_t(frames)) advanceBuf_.resize(std::size_t(frames));
  Mix(advanceBuf_.data(), frames, 1);
  if (backend_) backend_->OnMixed(advanceBuf_.data(), frames);
}

}  // namespace engine::audio
