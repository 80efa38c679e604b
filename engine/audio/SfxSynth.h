#pragma once

// Sound effects synthesized from a handful of numbers, in the manner of the classic sfxr generators,
// but with physical units (Hz, seconds, octaves per second) so data stays readable.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioClip.h"

namespace engine::audio {

enum class Wave { Square, Saw, Sine, Noise, Triangle };

// One oscillator with its envelope, pitch motion and filters.
struct SfxVoice {
  Wave wave = Wave::Square;
  float freq = 440.0f;       // start frequency, Hz (for noise: the grain rate / 32)
  float freqMin = 0.0f;      // the voice ends when a slide takes it below this, Hz (0: never)
  float slide = 0.0f;        // octaves per second
  float deltaSlide = 0.0f;   // octaves per second, per second
  float attack = 0.0f;       // seconds
  float sustain = 0.1f;      // seconds
  float punch = 0.0f;        // extra level at the start of the sustain, falling to 0
  float decay = 0.1f;        // seconds
  float curve = 1.0f;        // decay shape: 1 linear, larger falls faster (plucks, bells)
  float vibratoDepth = 0.0f; // fraction of the frequency
  float vibratoSpeed = 0.0f; // Hz
  float arpMult = 1.0f;      // frequency factor applied once at arpTime
  float arpTime = 0.0f;      // seconds (0: no jump)
  float duty = 0.5f;         // square wave duty cycle
  float dutySweep = 0.0f;    // per second
  float repeat = 0.0f;       // seconds between resets of pitch, slide, arpeggio and duty (0: none)
  float phaserOffset = 0.0f; // comb delay, ms; negative subtracts
  float phaserSweep = 0.0f;  // ms per second
  float lowPass = 0.0f;      // cutoff, Hz (0: off)
  float lowPassSweep = 0.0f; // octaves per second
  float resonance = 0.0f;    // 0..0.95
  float highPass = 0.0f;     // cutoff, Hz (0: off)
  float highPassSweep = 0.0f;
  float gain = 1.0f;
  float at = 0.0f;           // start offset inside the clip, seconds
  std::uint32_t seed = 1;    // noise generator

  float Seconds() const { return attack + sustain + decay; }
};

// A note of a jingle: the layer's voice replayed at this pitch and time.
struct SfxNote {
  float freq = 440.0f;
  float at = 0.0f;
  float len = -1.0f;  // sustain, seconds; negative keeps the voice's own
  float gain = 1.0f;
};

struct SfxLayer {
  SfxVoice voice;
  std::vector<SfxNote> notes;  // empty: the voice plays once
};

struct SfxDefinition {
  std::vector<SfxLayer> layers;
  float peak = 0.9f;   // the clip is normalised to this peak (at most kMaxPeak)
  float drive = 0.0f;  // soft saturation before normalising, for weight (explosions, hits)
  float volume = 1.0f; // sound-table default volume
  bool loop = false;
  std::string about;   // what it should sound like, for the people tuning it
};

inline constexpr float kMaxPeak = 0.98f;
inline constexpr float kMaxClipSeconds = 10.0f;

// "A4" = 440 Hz; accepts sharps and flats ("C#5", "Bb3"). Returns 0 for a malformed name.
float NoteFrequency(std::string_view name);

namespace detail {
struct SvfLowPass {
  float ic1 = 0, ic2 = 0, a1 = 1, a2 = 0, a3 = 0;
  void Set(float cutoff, float resonance);
  float Process(float x);
};
struct OnePoleHighPass {
  float s = 0, G = 0;
  void Set(float cutoff);
  float Process(float x);
};
}  // namespace detail

// One voice rendered block by block, unnormalised, from its own time 0 (ignores `at`). Allocates only
// for a phaser, so a voice without one can start and play on the audio thread.
class VoiceRenderer {
 public:
  explicit VoiceRenderer(const SfxVoice& voice);
  // Adds the next samples times `scale` onto out[0..frames); returns how many it added (fewer once it ends).
  int Add(float* out, int frames, float scale);
  bool Done() const { return ended_ || i_ >= total_; }
  int Frames() const { return total_; }  // attack + sustain + decay; a slide below freqMin ends it sooner

  struct Pitch {
    double freq;
    double slide;
    double slideMult = 1.0;
    int sinceReset = 0;
    // One sample on; true when the repeat restarted it.
    bool Step(const SfxVoice& v, int i, int repeatN, int arpN);
    // True once a slide took it below the voice's minimum; otherwise clamps it to the audible range.
    bool Below(const SfxVoice& v);
  };

 private:
  float Envelope(int i) const;

  SfxVoice v_;
  int attackN_, sustainN_, decayN_, total_, repeatN_, arpN_;
  Pitch pitch_;
  float duty_;
  int i_ = 0;
  bool ended_ = false;
  float phase_ = 0.0f, noisePhase_ = 0.0f, noiseValue_ = 0.0f, vibPhase_ = 0.0f;
  std::uint32_t rng_ = 1;
  detail::SvfLowPass lp_;
  detail::OnePoleHighPass hp_;
  float lpCut_, hpCut_, lpStep_, hpStep_, resonance_;
  float envFrom_ = 0.0f, envTo_ = 0.0f;
  std::vector<float> phaser_;
};

// Renders one voice, unnormalised, from its own time 0 (ignores `at`).
std::vector<float> SynthesizeVoice(const SfxVoice& voice);
// Its length in samples, without rendering it.
int VoiceFrames(const SfxVoice& voice);
// The length of Synthesize's clip, without rendering it.
std::size_t SynthesizedFrames(const SfxDefinition& def);
// True when it would render silence for want of length or gain (known without rendering).
bool MakesNoSound(const SfxDefinition& def);

// Renders every layer, removes DC and normalises to the definition's peak; SynthesizedFrames long.
// Deterministic: the same definition gives the same samples.
AudioClip Synthesize(const SfxDefinition& def, std::string key);

// Reads a definition from JSON. `context` prefixes every error (e.g. `sounds.json: entry "Click"`);
// errors name the field, e.g. `... field "layers[0].attack": must be a number in [0, 10]`.
// Returns false if anything was wrong; every problem found is appended to `errors`.
bool ParseSfxDefinition(const nlohmann::json& j, const std::string& context, SfxDefinition& out,
                        std::vector<std::string>& errors);

}  // namespace engine::audio
