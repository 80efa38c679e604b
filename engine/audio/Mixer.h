#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"

namespace engine::audio {

// A playing voice. The generation makes a handle of a finished voice inert even after its slot is reused.
struct VoiceId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no voice
  bool Valid() const { return generation != 0; }
  friend bool operator==(const VoiceId&, const VoiceId&) = default;
};

struct PlayOptions {
  float volume = 1.0f;  // clamped to [0, 4]
  bool loop = false;
  std::string source;   // recorded with the play; StopSource stops by it
  float fadeIn = 0.0f;  // seconds from silence to the volume (0: at once, keeping the attack)
};

// Mono mixer at kSampleRate with a fixed set of voices. The main thread starts and stops voices; a
// device backend pulls the mix from its own thread. The sum goes through a limiter and a soft clipper,
// so the output never exceeds kMaxOutput however many loud voices play.
class Mixer {
 public:
  static constexpr int kMinVoices = 32;
  static constexpr int kDefaultVoices = 48;
  static constexpr float kMaxOutput = 0.98f;

  explicit Mixer(int voices = kDefaultVoices);
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;


  // Takes the backend and starts it. On failure the mixer keeps no backend (plays still work and are
  // silent) and *error says why.
  bool Open(std::unique_ptr<AudioBackend> backend, std::string* error = nullptr);
  void Close();
  AudioBackend* Backend() const { return backend_.get(); }
  // False only with a device-less backend that wants no samples: then no clip is ever synthesized or streamed.
  bool MakesSamples() const { return !backend_ || backend_->IsDevice() || backend_->WantsSamples(); }

  // Starts the clip on a free voice, or on the oldest one if all are busy. An empty clip plays nothing
  // and returns an invalid id. A clip made on demand is made here, on the calling thread, unless the
  // mixer makes no sound (MakesSamples()).
  VoiceId Play(std::shared_ptr<const AudioClip> clip, const PlayOptions& options = {});
  // Fades out over `fadeSeconds` (at least a few ms, so no click), then frees the voice.
  void Stop(VoiceId id, float fadeSeconds = 0.0f);
  void StopSource(std::string_view source);
  void StopAll();
  bool IsPlaying(VoiceId id) const;
  // Glides to the volume over `fadeSeconds` (at least a few ms).
  void SetVolume(VoiceId id, float volume, float fadeSeconds = 0.0f);
  void SetLoop(VoiceId id, bool loop);
  int ActiveVoices() const;
  int VoiceCount() const { return int(voices_.size()); }

  void SetMasterVolume(float volume);  // [0, 1]
  float MasterVolume() const;
  void SetMuted(bool muted);           // voices keep running, silently
  bool Muted() const;
  void SetPaused(bool paused);         // voices hold their place and the output is silent
  bool Paused() const;

  // Game time stamped on every play record (defaults to 0).
  void SetTimeSource(std::function<double()> now) { timeSource_ = std::move(now); }
  double Now() const { return timeSource_ ? timeSource_() : 0.0; }

  // Renders interleaved frames (the mono mix on every channel). Thread-safe.
  void Mix(float* out, int frames, int channels);
  // Without a device, call this once a frame with the frame's time so voices end and loops run as they
  // would with one; the rendered audio goes to the backend's OnMixed. A no-op with a device backend.
  void Advance(double seconds);

 private:
  enum class State : std::uint8_t { Free, Playing, Stopping };
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    std::unique_ptr<AudioStream> stream;  // for a streamed clip
    std::size_t frames = 0;               // the clip's length
    std::size_t pos = 0;
    float gain = 0.0f;
    float target = 0.0f;
    float step = 0.0f;  // gain change a sample
    bool loop = false;
    State state = State::Free;
    std::uint32_t generation = 0;
    std::uint64_t serial = 0;
    std::string source;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void MixMono(float* mono, int frames);
  // What MixMono does to the voices and the master gain, without making samples.
  void AdvanceVoices(int frames);
  void AdvanceVoice(Voice& v, int frames);
  void Release(Voice& v);

  mutable std::mutex mutex_;
  std::vector<Voice> voices_;
  std::uint64_t nextSerial_ = 1;
  float master_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
  float masterGain_ = 1.0f;  // ramps towards master_ (or 0 when muted)
  float limiterEnv_ = 0.0f;
  std::vector<float> scratch_;
  std::vector<float> streamBuf_;
  std::vector<float> advanceBuf_;
  double advanceCarry_ = 0.0;
  std::unique_ptr<AudioBackend> backend_;
  std::function<double()> timeSource_;
};

}  // namespace engine::audio
