/*
 * Synthesizes sound effects from layered voices and reads their definitions from JSON.
 * VoiceRenderer makes one voice sample by sample (pitch, oscillator, filters, phaser, envelope)
 * and keeps its state between calls, so a voice can be rendered in blocks. Synthesize() mixes the
 * voices that ForEachPart() yields into a buffer sized beforehand by SynthesizedFrames(), then
 * shapes and scales the whole. That size comes from replaying the pitch alone, so VoiceFrames()
 * has to round and step exactly as the renderer does. ParseSfxDefinition() collects errors as it
 * goes instead of stopping at the first bad field.
 */
#include "engine/audio/SfxSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <set>

#include <nlohmann/json.hpp>

namespace engine::audio {

namespace {

constexpr float kFs = float(kSampleRate);
// 19845 Hz at 44.1 kHz. The filters take tan(pi * cutoff / kFs), which blows up at half the sample
// rate, so cutoffs stay below that.
constexpr float kMaxFreq = 0.45f * kFs;

// Band-limited step correction for square and saw edges.
inline float PolyBlep(float t, float dt) {
  // t is the phase and dt the phase step a sample; only the sample on either side of the edge at
  // phase 0 is changed. At t = 0 the result is -1, so a square that has just jumped to 1 passes
  // through 0 instead.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// sin(2*pi*p) for p in [0, 1); error below 0.1%, several times cheaper than std::sin.
inline float FastSin01(float p) {
  // A parabola through the zeros and peaks of the sine, then a correction of its flanks. For p =
  // 0.125 the parabola gives 0.75 and the correction 0.7078; the true value is 0.7071.
  const float x = p < 0.5f ? p : p - 1.0f;
  const float y = 8.0f * x - 16.0f * x * std::fabs(x);
  return 0.225f * (y * std::fabs(y) - y) + y;
}

struct XorShift {
  std::uint32_t s;
  explicit XorShift(std::uint32_t seed) : s(seed * 2654435761u + 0x9e3779b9u) {
    // Zero is a fixed point of the shifts below: the generator would return -1 for ever.
    if (s == 0) s = 1;
  }
  float Next() {  // [-1, 1)
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // The top 24 bits fit a float exactly, so the largest value stays just below 1 instead of
    // rounding up to it.
    return float(s >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }
};

constexpr int kPhaserSize = 4096;  // > 40 ms at 44.1 kHz
constexpr int kFilterUpdate = 16;  // samples between cutoff recomputations

}  // namespace

// Zavalishin's state-variable low-pass; stable under fast cutoff sweeps.
void detail::SvfLowPass::Set(float cutoff, float resonance) {
  const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, 10.0f, kMaxFreq) / kFs);
  // Damping: 2 without resonance, 0.1 at the renderer's ceiling of 0.95. At a resonance of 1 it
  // would be 0 and the filter would ring without dying away.
  const float k = 2.0f - 2.0f * resonance;
  a1 = 1.0f / (1.0f + g * (g + k));
  a2 = g * a1;
  a3 = g * a2;
}

// ic1 and ic2 carry the signal from sample to sample, apart from the coefficients, so Set() can
// move the cutoff in mid-sound without resetting them.
inline float detail::SvfLowPass::Process(float x) {
  const float v3 = x - ic2;
  const float v1 = a1 * ic1 + a2 * v3;
  const float v2 = ic2 + a2 * ic1 + a3 * v3;
  ic1 = 2.0f * v1 - ic1;
  ic2 = 2.0f * v2 - ic2;
  return v2;
}

void detail::OnePoleHighPass::Set(float cutoff) {
  const float g = std::tan(std::numbers::pi_v<float> * std::clamp(cutoff, 1.0f, kMaxFreq) / kFs);
  G = g / (1.0f + g);
}

// Runs a one-pole low-pass and returns what it takes away from the input.
inline float detail::OnePoleHighPass::Process(float x) {
  const float v = (x - s) * G;
  const float lp = v + s;
  s = lp + v;
  return x - lp;
}

// Returns 0 for anything that isn't a capital letter, an optional # or b, and one octave digit.
// Offsets count from C, where the octave number changes. "Bb3" is 11 - 1 = 10 semitones above C3,
// so MIDI note 12 * 4 + 10 = 58, or about 233.1 Hz.
float NoteFrequency(std::string_view name) {
  static constexpr std::array<int, 7> kOffsets = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2) return 0.0f;
  const char letter = name[0];
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semis = kOffsets[std::size_t(letter - 'A')];
  std::size_t i = 1;
  if (name[i] == '#') {
    ++semis;
    ++i;
  } else if (name[i] == 'b') {
    --semis;
    ++i;
  }
  // The length test comes first: for "C#" i is already past the end, and name[i] must not be read.
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return 0.0f;
  const int octave = name[i] - '0';
  const int midi = 12 * (octave + 1) + semis;
  return 440.0f * std::exp2(float(midi - 69) / 12.0f);
}

// Each stage is rounded to samples on its own, as in VoiceFrames(); rounding the sum instead could
// differ by a sample. An arpN_ of -1 never matches the sample count, so there is no pitch jump.
// Filter sweeps are in octaves a second, turned here into a factor for each sample.
VoiceRenderer::VoiceRenderer(const SfxVoice& voice)
    : v_(voice),
      attackN_(int(std::lround(voice.attack * kFs))),
      sustainN_(int(std::lround(voice.sustain * kFs))),
      decayN_(int(std::lround(voice.decay * kFs))),
      total_(attackN_ + sustainN_ + decayN_),
      repeatN_(int(std::lround(voice.repeat * kFs))),
      arpN_(voice.arpTime > 0.0f && voice.arpMult != 1.0f ? int(std::lround(voice.arpTime * kFs)) : -1),
      pitch_{voice.freq, voice.slide},
      duty_(voice.duty),
      lpCut_(voice.lowPass),
      hpCut_(voice.highPass),
      lpStep_(std::exp2(voice.lowPassSweep / kFs)),
      hpStep_(std::exp2(voice.highPassSweep / kFs)),
      resonance_(std::clamp(voice.resonance, 0.0f, 0.95f)) {
  XorShift rng(voice.seed);
  noiseValue_ = rng.Next();
  rng_ = rng.s;
  // An empty buffer is also how Add() knows that the voice has no phaser.
  if (voice.phaserOffset != 0.0f || voice.phaserSweep != 0.0f) phaser_.assign(kPhaserSize, 0.0f);
}

// Moves the pitch on by one sample and returns true when the repeat restarts it, so that the
// caller can reset the duty too. The restart comes before the jump test, so the jump happens again
// in each repeat; the envelope runs on regardless.
bool VoiceRenderer::Pitch::Step(const SfxVoice& v, int i, int repeatN, int arpN) {
  bool restarted = false;
  if (repeatN > 0 && sinceReset >= repeatN) {
    freq = v.freq;
    slide = v.slide;
    sinceReset = 0;
    restarted = true;
  }
  if (sinceReset == arpN) freq *= v.arpMult;
  ++sinceReset;
  // Slides are in octaves a second: a slide of 1 doubles the pitch in one second. A changing slide
  // has its factor refreshed every kFilterUpdate samples, a constant one only after a start or
  // restart.
  if (v.deltaSlide != 0.0f) {
    slide += v.deltaSlide / kFs;
    if (i % kFilterUpdate == 0) slideMult = std::exp2(slide / kFs);
  } else if (sinceReset == 1) {
    slideMult = std::exp2(slide / kFs);
  }
  freq *= slideMult;
  return restarted;
}

// True once the pitch has fallen below freqMin, where 0 means no minimum. The clamped pitch is
// stored, so a slide that has hit the ceiling turns back from there and not from some far higher
// value.
bool VoiceRenderer::Pitch::Below(const SfxVoice& v) {
  if (v.freqMin > 0.0f && freq < v.freqMin) return true;
  freq = std::clamp(freq, 1.0, double(kMaxFreq));
  return false;
}

// Rises from 0 to 1, jumps to 1 + punch and sinks back to 1 over the sustain, then decays to 0.
// With a punch of 0.5 it is 1.25 halfway through the sustain; with a curve of 2 it is 0.25 halfway
// through the decay. A stage of zero length is never entered, so none of the divisions is by zero.
float VoiceRenderer::Envelope(int i) const {
  if (i < attackN_) return float(i) / float(attackN_);
  if (i < attackN_ + sustainN_) return 1.0f + v_.punch * (1.0f - float(i - attackN_) / float(sustainN_));
  if (i >= total_) return 0.0f;
  const float r = 1.0f - float(i - attackN_ - sustainN_) / float(decayN_);
  return v_.curve == 1.0f ? r : std::pow(r, v_.curve);
}

// Adds to what out already holds and returns the number of samples made, which is below `frames`
// once the voice ends. Periodic updates go by i_ and not by the block, so the block size doesn't
// change the sound.
int VoiceRenderer::Add(float* out, int frames, float scale) {
  const SfxVoice& v = v_;
  const bool useLp = v.lowPass > 0.0f;
  const bool useHp = v.highPass > 0.0f;
  const bool usePhaser = !phaser_.empty();
  const float phaserSign = v.phaserOffset < 0.0f ? -1.0f : 1.0f;
  // The seed is a dummy: the saved state replaces it at once, and the local copy is written back
  // after the loop.
  XorShift rng(0);
  rng.s = rng_;
  int done = 0;
  for (; done < frames && !ended_ && i_ < total_; ++done, ++i_) {
    const int i = i_;
    if (pitch_.Step(v, i, repeatN_, arpN_)) duty_ = v.duty;
    // Ends before this sample is written, so the count returned matches the index VoiceFrames()
    // finds. ended_ makes later calls return 0.
    if (pitch_.Below(v)) {
      ended_ = true;
      break;
    }

    float f = float(pitch_.freq);
    // Vibrato bends only the local f. pitch_.freq stays free of it, so it can't trigger freqMin,
    // and VoiceFrames() can ignore it.
    if (v.vibratoDepth > 0.0f) {
      f *= 1.0f + v.vibratoDepth * FastSin01(vibPhase_);
      vibPhase_ += v.vibratoSpeed / kFs;
      if (vibPhase_ >= 1.0f) vibPhase_ -= 1.0f;
    }
    // Vibrato can lift f above kMaxFreq. With dt under 0.5 a single subtraction is enough to wrap
    // the phase below.
    const float dt = std::clamp(f / kFs, 1e-6f, 0.49f);

    if (v.dutySweep != 0.0f) duty_ = std::clamp(duty_ + v.dutySweep / kFs, 0.02f, 0.98f);

    float x = 0.0f;
    switch (v.wave) {
      case Wave::Square: {
        // Clamped here as well because v.duty may be 0 or 1 and nothing else limits it without a
        // sweep; the wave would then have no pulse at all.
        const float d = std::clamp(duty_, 0.02f, 0.98f);
        x = phase_ < d ? 1.0f : -1.0f;
        x += PolyBlep(phase_, dt);
        // Phase measured from the falling edge, wrapped into [0, 1). That edge steps down, so its
        // correction is subtracted.
        float t2 = phase_ - d;
        if (t2 < 0.0f) t2 += 1.0f;
        x -= PolyBlep(t2, dt);
        break;
      }
      case Wave::Saw:
        x = 2.0f * phase_ - 1.0f - PolyBlep(phase_, dt);
        break;
      case Wave::Sine:
        x = FastSin01(phase_);
        break;
      case Wave::Triangle:
        x = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
        break;
      case Wave::Noise:
        // Draws 32 random values a cycle and holds each until the next: 14080 a second at 440 Hz.
        // Above about 1378 Hz that is more than one a sample, hence the loop.
        noisePhase_ += dt * 32.0f;
        while (noisePhase_ >= 1.0f) {
          noisePhase_ -= 1.0f;
          noiseValue_ = rng.Next();
        }
        x = noiseValue_;
        break;
    }
    phase_ += dt;
    if (phase_ >= 1.0f) phase_ -= 1.0f;

    if (useLp) {
      // The cutoff moves every sample, but the costly tan() runs once in kFilterUpdate. The first
      // sample has i = 0, so the coefficients are set before they are first used.
      if (i % kFilterUpdate == 0) lp_.Set(lpCut_, resonance_);
      lpCut_ = std::clamp(lpCut_ * lpStep_, 10.0f, kMaxFreq);
      x = lp_.Process(x);
    }
    if (useHp) {
      if (i % kFilterUpdate == 0) hp_.Set(hpCut_);
      hpCut_ = std::clamp(hpCut_ * hpStep_, 1.0f, kMaxFreq);
      x = hp_.Process(x);
    }
    if (usePhaser) {
      // Milliseconds: 5 gives a delay of 220 samples. The sign of the offset only decides whether
      // the delayed copy is added or subtracted. The delay is at least 1, so the sample just
      // written is never read back as its own echo.
      const float ms = std::fabs(v.phaserOffset) + v.phaserSweep * float(i) / kFs;
      const int delay = std::clamp(int(std::fabs(ms) * kFs / 1000.0f), 1, kPhaserSize - 1);
      phaser_[std::size_t(i % kPhaserSize)] = x;
      x += phaserSign * phaser_[std::size_t((i - delay + kPhaserSize) % kPhaserSize)];
    }

    // Evaluated every kFilterUpdate samples and interpolated between: pow is the costliest part otherwise.
    if (i % kFilterUpdate == 0) {
      envFrom_ = Envelope(i);
      envTo_ = Envelope(i + kFilterUpdate);
    }
    const float env = envFrom_ + (envTo_ - envFrom_) * float(i % kFilterUpdate) * (1.0f / kFilterUpdate);
    out[done] += x * env * v.gain * scale;
  }
  rng_ = rng.s;
  return done;
}

std::vector<float> SynthesizeVoice(const SfxVoice& v) {
  VoiceRenderer r(v);
  std::vector<float> out(std::size_t(std::max(0, r.Frames())), 0.0f);
  // freqMin can end the voice early; the unused tail is cut off.
  out.resize(std::size_t(r.Add(out.data(), int(out.size()), 1.0f)));
  return out;
}

int VoiceFrames(const SfxVoice& v) {
  const int total =
      int(std::lround(v.attack * kFs)) + int(std::lround(v.sustain * kFs)) + int(std::lround(v.decay * kFs));
  // Without a minimum pitch the stages alone give the length, and the walk over every sample below
  // is avoided.
  if (v.freqMin <= 0.0f || total <= 0) return std::max(0, total);
  // Only the pitch decides where a slide below the minimum ends the voice.
  VoiceRenderer::Pitch pitch{v.freq, v.slide};
  const int repeatN = int(std::lround(v.repeat * kFs));
  const int arpN = v.arpTime > 0.0f && v.arpMult != 1.0f ? int(std::lround(v.arpTime * kFs)) : -1;
  for (int i = 0; i < total; ++i) {
    // Step() before Below(), as in Add(); the other order would find a different end.
    pitch.Step(v, i, repeatN, arpN);
    if (pitch.Below(v)) return i;
  }
  return total;
}

namespace {

// Every voice a definition plays, with its start in samples.
template <class F> void ForEachPart(const SfxDefinition& def, F&& part) {
  auto start = [](float at) { return std::size_t(std::lround(at * kFs)); };
  for (const SfxLayer& layer : def.layers) {
    if (layer.notes.empty()) {
      part(layer.voice, start(layer.voice.at));
      continue;
    }
    for (const SfxNote& note : layer.notes) {
      // A copy, because the layer's voice serves all its notes. Note times count from the layer's
      // own start, gains multiply, and a negative len keeps the layer's sustain.
      SfxVoice v = layer.voice;
      v.freq = note.freq;
      if (note.len >= 0.0f) v.sustain = note.len;
      v.gain *= note.gain;
      part(v, start(layer.voice.at + note.at));
    }
  }
}

}  // namespace

std::size_t SynthesizedFrames(const SfxDefinition& def) {
  std::size_t n = 0;
  ForEachPart(def, [&n](const SfxVoice& v, std::size_t start) { n = std::max(n, start + std::size_t(VoiceFrames(v))); });
  // Whatever would run past the longest clip is cut off; Synthesize() skips the voices that start
  // beyond it.
  return std::min(n, std::size_t(kMaxClipSeconds * kFs));
}

// Answers from the definition without synthesizing anything. A definition without layers counts as
// silent too.
bool MakesNoSound(const SfxDefinition& def) {
  bool silent = true;
  ForEachPart(def, [&silent](const SfxVoice& v, std::size_t) { silent = silent && (v.gain <= 0.0f || VoiceFrames(v) == 0); });
  return silent || SynthesizedFrames(def) == 0;
}

AudioClip Synthesize(const SfxDefinition& def, std::string key) {
  AudioClip clip;
  clip.key = std::move(key);
  clip.volume = def.volume;
  clip.loop = def.loop;
  std::vector<float>& buf = clip.samples;
  buf.assign(SynthesizedFrames(def), 0.0f);
  ForEachPart(def, [&buf](const SfxVoice& v, std::size_t start) {
    // Besides saving work, this keeps the unsigned subtraction below from wrapping round.
    if (start >= buf.size()) return;
    VoiceRenderer r(v);
    r.Add(buf.data() + start, int(buf.size() - start), 1.0f);
  });
  if (buf.empty()) return clip;

  // DC blocker (~35 Hz): off-centre duty cycles and slides leave an offset that wastes headroom.
  float x1 = 0.0f, y1 = 0.0f;
  for (float& s : buf) {
    // Passes changes on and lets a constant level die away by a factor of 0.995 a sample. It runs
    // before the peak is measured, since an offset would count towards the peak.
    const float y = s - x1 + 0.995f * y1;
    x1 = s;
    y1 = y;
    s = y;
  }

  float peak = 0.0f;
  for (float s : buf) peak = std::max(peak, std::fabs(s));
  // Near silence there is nothing to scale: dividing by such a peak would blow rounding noise up
  // to full level.
  if (peak <= 1e-9f) {
    std::fill(buf.begin(), buf.end(), 0.0f);
    return clip;
  }
  if (def.drive > 0.0f) {
    // Dividing by the peak makes the drive act alike on quiet and loud mixes. With a drive of 1
    // the peak becomes tanh(2) = 0.96 and a sample at half the peak tanh(1) = 0.76, so quiet parts
    // come up.
    const float k = 1.0f + def.drive;
    for (float& s : buf) s = std::tanh(s / peak * k);
    peak = 0.0f;
    for (float s : buf) peak = std::max(peak, std::fabs(s));
  }

  // The length follows from the definition alone (so it is known before synthesis); short fades make
  // sure no clip starts or stops on a step.
  if (!def.loop) {
    // 16 samples in and 132 out, or the whole clip if it is shorter; the first and last samples
    // become exactly 0. Loops are left out, as the fades would be heard as a dip on every turn.
    const std::size_t in = std::min<std::size_t>(16, buf.size());
    for (std::size_t i = 0; i < in; ++i) buf[i] *= float(i) / float(in);
    const std::size_t outN = std::min<std::size_t>(std::size_t(0.003f * kFs), buf.size());
    for (std::size_t i = 0; i < outN; ++i) buf[buf.size() - 1 - i] *= float(i) / float(outN);
  }

  const float target = std::clamp(def.peak, 0.01f, kMaxPeak);
  // The peak dates from before the fades, so a clip whose loudest sample lies in one ends up below
  // def.peak.
  const float scale = target / peak;
  for (float& s : buf) s = std::clamp(s * scale, -kMaxPeak, kMaxPeak);
  return clip;
}

// ---------------------------------------------------------------------------------------------
// JSON

namespace {

using nlohmann::json;

// Reads the fields of one JSON object. A missing field leaves the output at its default; a bad one
// also leaves it, but adds an error and clears Ok(). The object, the context and the error list
// are held by reference and must outlive the reader.
class FieldReader {
 public:
  FieldReader(const json& obj, const std::string& context, std::string prefix, std::vector<std::string>& errors)
      : obj_(obj), context_(context), prefix_(std::move(prefix)), errors_(errors) {}

  void Error(std::string_view field, std::string_view message) {
    errors_.push_back(context_ + ": field \"" + prefix_ + std::string(field) + "\": " + std::string(message));
    ok_ = false;
  }

  const json* Get(const char* name) {
    // Noted even when the field is absent; RejectUnknown() compares the object with this set.
    known_.insert(name);
    auto it = obj_.find(name);
    return it == obj_.end() ? nullptr : &*it;
  }

  void Number(const char* name, float& out, float lo, float hi, bool loOpen = false) {
    const json* j = Get(name);
    if (!j) return;
    // The type test has to come first, because get<double>() throws on a value that isn't a
    // number. With loOpen the lower bound itself is refused, such as an arpMult of 0.
    const bool inRange = j->is_number() && std::isfinite(j->get<double>()) &&
                         (loOpen ? j->get<double>() > lo : j->get<double>() >= lo) && j->get<double>() <= hi;
    if (!inRange) {
      Error(name, std::string("must be a number in ") + (loOpen ? "(" : "[") + Fmt(lo) + ", " + Fmt(hi) + "]" +
                      ", got " + j->dump());
      return;
    }
    out = j->get<float>();
  }

  void Bool(const char* name, bool& out) {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_boolean()) return Error(name, "must be true or false, got " + j->dump());
    out = j->get<bool>();
  }

  void String(const char* name, std::string& out) {
    const json* j = Get(name);
    if (!j) return;
    if (!j->is_string()) return Error(name, "must be a string, got " + j->dump());
    out = j->get<std::string>();
  }

  void Seed(const char* name, std::uint32_t& out) {
    const json* j = Get(name);
    if (!j) return;
    // Read as 64 bits so that 4294967296 is refused instead of wrapping to 0. Negative numbers and
    // fractions fail the first test.
    if (!j->is_number_unsigned() || j->get<std::uint64_t>() > 0xffffffffu)
      return Error(name, "must be a whole number in [0, 4294967295], got " + j->dump());
    out = j->get<std::uint32_t>();
  }

  void WaveShape(const char* name, audio::Wave& out) {
    const json* j = Get(name);
    if (!j) return;
    static const std::pair<const char*, audio::Wave> kWaves[] = {{"square", audio::Wave::Square},
                                                                  {"saw", audio::Wave::Saw},
                                                                  {"sine", audio::Wave::Sine},
                                                                  {"noise", audio::Wave::Noise},
                                                                  {"triangle", audio::Wave::Triangle}};
    if (j->is_string()) {
      for (const auto& [n, w] : kWaves) {
        if (j->get<std::string>() == n) {
          out = w;
          return;
        }
      }
    }
    Error(name, "must be one of \"square\", \"saw\", \"sine\", \"noise\", \"triangle\", got " + j->dump());
  }

  void Frequency(const char* name, float& out) {
    const json* j = Get(name);
    if (!j) return;
    if (j->is_string()) {
      const float f = NoteFrequency(j->get<std::string>());
      if (f > 0.0f) {
        out = f;
        return;
      }
      return Error(name, "must be a note name like \"A4\", \"C#5\" or \"Bb3\", or a number of Hz; got " + j->dump());
    }
    Number(name, out, 20.0f, 20000.0f);
  }

  // Call this after all the reads: a field not asked for by then is reported, which catches
  // misspelled names.
  void RejectUnknown() {
    for (auto it = obj_.begin(); it != obj_.end(); ++it) {
      if (!known_.count(it.key())) Error(it.key(), "unknown field");
    }
  }

  bool Ok() const { return ok_; }

 private:
  static std::string Fmt(float v) {
    // to_string() gives six decimals: "0.950000" becomes "0.95", and "20000.000000" becomes
    // "20000". The zeros before the point survive because stripping stops at it.
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }

  const json& obj_;
  const std::string& context_;
  std::string prefix_;
  std::vector<std::string>& errors_;
  std::set<std::string> known_;
  bool ok_ = true;
};

// For freqMin, repeat, lowPass and highPass, 0 is allowed because the renderer takes it as off.
void ReadVoice(FieldReader& r, SfxVoice& v) {
  r.WaveShape("wave", v.wave);
  r.Frequency("freq", v.freq);
  r.Number("freqMin", v.freqMin, 0, 20000);
  r.Number("slide", v.slide, -40, 40);
  r.Number("deltaSlide", v.deltaSlide, -400, 400);
  r.Number("attack", v.attack, 0, 10);
  r.Number("sustain", v.sustain, 0, 10);
  r.Number("punch", v.punch, 0, 4);
  r.Number("decay", v.decay, 0, 10);
  r.Number("curve", v.curve, 0.1f, 10);
  r.Number("vibratoDepth", v.vibratoDepth, 0, 1);
  r.Number("vibratoSpeed", v.vibratoSpeed, 0, 100);
  r.Number("arpMult", v.arpMult, 0, 16, true);
  r.Number("arpTime", v.arpTime, 0, 10);
  r.Number("duty", v.duty, 0, 1);
  r.Number("dutySweep", v.dutySweep, -10, 10);
  r.Number("repeat", v.repeat, 0, 10);
  r.Number("phaserOffset", v.phaserOffset, -40, 40);
  r.Number("phaserSweep", v.phaserSweep, -200, 200);
  r.Number("lowPass", v.lowPass, 0, 22050);
  r.Number("lowPassSweep", v.lowPassSweep, -20, 20);
  r.Number("resonance", v.resonance, 0, 0.95f);
  r.Number("highPass", v.highPass, 0, 20000);
  r.Number("highPassSweep", v.highPassSweep, -20, 20);
  r.Number("gain", v.gain, 0, 10);
  r.Number("at", v.at, 0, 10);
  r.Seed("seed", v.seed);
}

}  // namespace

// Returns true if this call added no errors; those already in the list don't count. On failure
// `out` may be partly filled, and layers with errors are still appended, so use it only after
// true.
bool ParseSfxDefinition(const json& j, const std::string& context, SfxDefinition& out,
                        std::vector<std::string>& errors) {
  const std::size_t errorsBefore = errors.size();
  if (!j.is_object()) {
    errors.push_back(context + ": must be an object, got " + j.dump());
    return false;
  }
  FieldReader entry(j, context, "", errors);
  entry.Number("peak", out.peak, 0, kMaxPeak, true);
  entry.Number("drive", out.drive, 0, 20);
  entry.Number("volume", out.volume, 0, 1);
  entry.Bool("loop", out.loop);
  entry.String("about", out.about);

  const json* layers = entry.Get("layers");
  if (!layers) {
    entry.Error("layers", "missing (a list of voices)");
  } else if (!layers->is_array() || layers->empty()) {
    entry.Error("layers", "must be a non-empty list of voices");
  } else {
    for (std::size_t li = 0; li < layers->size(); ++li) {
      const std::string prefix = "layers[" + std::to_string(li) + "]";
      const json& lj = (*layers)[li];
      if (!lj.is_object()) {
        entry.Error(prefix, "must be an object");
        continue;
      }
      SfxLayer layer;
      FieldReader r(lj, context, prefix + ".", errors);
      ReadVoice(r, layer.voice);
      if (const json* notes = r.Get("notes")) {
        if (!notes->is_array() || notes->empty()) {
          r.Error("notes", "must be a non-empty list of notes");
        } else {
          for (std::size_t ni = 0; ni < notes->size(); ++ni) {
            const std::string nprefix = prefix + ".notes[" + std::to_string(ni) + "]";
            const json& nj = (*notes)[ni];
            if (!nj.is_object()) {
              entry.Error(nprefix, "must be an object like {\"note\": \"C5\", \"at\": 0, \"len\": 0.1}");
              continue;
            }
            SfxNote note;
            FieldReader nr(nj, context, nprefix + ".", errors);
            // Only checks that the field is there. Frequency() reads it next and says nothing
            // about a missing one.
            if (!nr.Get("note")) nr.Error("note", "missing (a note name or Hz)");
            nr.Frequency("note", note.freq);
            nr.Number("at", note.at, 0, 10);
            nr.Number("len", note.len, 0, 10);
            nr.Number("gain", note.gain, 0, 10);
            nr.RejectUnknown();
            layer.notes.push_back(note);
          }
        }
      }
      r.RejectUnknown();
      // With a bad field the length would be worked out from a default and could raise a
      // misleading second error. Errors inside notes don't clear this flag, as each note has its
      // own reader.
      if (r.Ok()) {
        float length = layer.voice.at;
        if (layer.notes.empty()) {
          length += layer.voice.Seconds();
        } else {
          for (const SfxNote& n : layer.notes) {
            const float sustain = n.len >= 0 ? n.len : layer.voice.sustain;
            // The layer ends with its latest note. A layer at 1 s with a note at 2 s, a 0.1 s
            // attack, a len of 0.5 and a 0.4 s decay ends at 4 s. An early end through freqMin
            // isn't considered.
            length = std::max(length, layer.voice.at + n.at + layer.voice.attack + sustain + layer.voice.decay);
          }
        }
        if (length <= 0.0f) r.Error("sustain", "the voice has no length (attack + sustain + decay is 0)");
        if (length > kMaxClipSeconds) r.Error("at", "the layer ends after " + std::to_string(length) +
                                                        " s; clips are at most 10 s");
      }
      out.layers.push_back(std::move(layer));
    }
  }
  entry.RejectUnknown();
  return errors.size() == errorsBefore;
}

}  // namespace engine::audio
