#include "game/feedback/ThemeMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace ThemeMusic {

namespace {

using engine::audio::MusicNote;
using engine::audio::MusicScore;
using engine::audio::SfxVoice;
using engine::audio::Wave;

constexpr int kSteps = 16;  // sixteenths to a bar of four beats

float Hz(int midi) { return 440.0f * std::exp2(float(midi - 69) / 12.0f); }

// --- Instruments: the effects' voices, shaped as a small band ----------------------------------

SfxVoice Pluck(Wave wave, float decay, float lowPass, float gain) {
  SfxVoice v;
  v.wave = wave;
  v.attack = 0.003f;
  v.sustain = 0.02f;
  v.decay = decay;
  v.curve = 3.0f;
  v.lowPass = lowPass;
  v.gain = gain;
  return v;
}

SfxVoice Held(Wave wave, float attack, float decay, float lowPass, float gain) {
  SfxVoice v;
  v.wave = wave;
  v.attack = attack;
  v.decay = decay;
  v.curve = 1.5f;
  v.lowPass = lowPass;
  v.gain = gain;
  return v;
}

SfxVoice Kick(float gain) {
  SfxVoice v;
  v.wave = Wave::Sine;
  v.freq = 110.0f;
  v.slide = -6.0f;
  v.attack = 0.002f;
  v.sustain = 0.02f;
  v.decay = 0.16f;
  v.curve = 2.0f;
  v.gain = gain;
  return v;
}

SfxVoice Tom(float decay, float gain) {
  SfxVoice v = Kick(gain);
  v.slide = -1.5f;
  v.decay = decay;
  return v;
}

SfxVoice Noise(float decay, float lowPass, float highPass, float gain, std::uint32_t seed) {
  SfxVoice v;
  v.wave = Wave::Noise;
  v.freq = 1200.0f;
  v.attack = 0.001f;
  v.sustain = 0.0f;
  v.decay = decay;
  v.curve = 2.5f;
  v.lowPass = lowPass;
  v.highPass = highPass;
  v.gain = gain;
  v.seed = seed;
  return v;
}

// --- Harmony ------------------------------------------------------------------------------------

struct Key {
  int root;                  // MIDI note of degree 0
  std::array<int, 7> steps;  // semitones of the seven degrees above the root
  int Note(int degree) const {
    const int octave = degree >= 0 ? degree / 7 : -((6 - degree) / 7);
    return root + 12 * octave + steps[std::size_t(degree - 7 * octave)];
  }
  // The triad on a degree, from the given octave's root up.
  std::array<int, 3> Triad(int degree) const { return {Note(degree), Note(degree + 2), Note(degree + 4)}; }
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};
constexpr std::array<int, 7> kHijaz = {0, 1, 4, 5, 7, 8, 10};

// Small and fixed, so every build composes the same tunes.
struct Dice {
  std::uint32_t s;
  int Below(int n) {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return int(s % std::uint32_t(n));
  }
};

class Composer {
 public:
  Composer(MusicScore& score, Key key, std::vector<int> chords) : s_(score), key_(key), chords_(std::move(chords)) {}

  int Bars() const { return s_.beats / 4; }
  int ChordAt(int bar) const { return chords_[std::size_t(bar) % chords_.size()]; }

  // `steps`: one character a sixteenth; 'x' a hit, 'o' a softer one, anything else a rest. Repeats every bar.
  void Beat(int instrument, std::string_view steps, float freq, int fromBar = 0, int everyBars = 1) {
    if (freq <= 0.0f) freq = s_.instruments[std::size_t(instrument)].freq;  // noise and kicks keep their own
    for (int bar = fromBar; bar < Bars(); bar += everyBars)
      for (int i = 0; i < int(steps.size()) && i < kSteps; ++i)
        if (steps[std::size_t(i)] == 'x' || steps[std::size_t(i)] == 'o')
          Add(instrument, freq, bar * 4 + i * 0.25f, -1.0f, steps[std::size_t(i)] == 'x' ? 1.0f : 0.55f);
  }

  // The chord's root (and its fifth on 'f') at the steps, held to the next hit.
  void Bass(int instrument, std::string_view steps, int octaveShift = -2) {
    for (int bar = 0; bar < Bars(); ++bar) {
      const int root = key_.Note(ChordAt(bar)) + 12 * octaveShift;
      for (int i = 0; i < kSteps && i < int(steps.size()); ++i) {
        const char c = steps[std::size_t(i)];
        if (c != 'x' && c != 'f' && c != 'o') continue;
        int next = i + 1;
        while (next < kSteps && next < int(steps.size()) && steps[std::size_t(next)] == '-') ++next;
        Add(instrument, Hz(c == 'f' ? root + 7 : root), bar * 4 + i * 0.25f, (next - i) * 0.25f * 0.9f,
            c == 'o' ? 0.6f : 1.0f);
      }
    }
  }

  // The chord's three notes held through each bar (or each `everyBars`).
  void Pad(int instrument, int octaveShift, float gain = 1.0f, int everyBars = 1) {
    for (int bar = 0; bar < Bars(); bar += everyBars)
      for (int n : key_.Triad(ChordAt(bar))) Add(instrument, Hz(n + 12 * octaveShift), bar * 4.0f, 4.0f * everyBars - 0.3f, gain);
  }

  // Chord tones in turn at the steps; `order` walks the triad (0..2, 3 = root an octave up).
  void Arp(int instrument, std::string_view steps, std::string_view order, int octaveShift, int fromBar = 0) {
    int k = 0;
    for (int bar = fromBar; bar < Bars(); ++bar) {
      const auto t = key_.Triad(ChordAt(bar));
      const std::array<int, 4> tones = {t[0], t[1], t[2], t[0] + 12};
      for (int i = 0; i < kSteps && i < int(steps.size()); ++i) {
        if (steps[std::size_t(i)] != 'x' && steps[std::size_t(i)] != 'o') continue;
        const int pick = order[std::size_t(k++) % order.size()] - '0';
        Add(instrument, Hz(tones[std::size_t(pick)] + 12 * octaveShift), bar * 4 + i * 0.25f, -1.0f,
            steps[std::size_t(i)] == 'x' ? 1.0f : 0.6f);
      }
    }
  }

  // A tune over two-bar phrases: `plan` gives each phrase a letter and a phrase comes back note for note
  // when its letter does. `rhythm` is two bars of sixteenths: 'x' starts a note, '-' holds it.
  // Strong beats land on chord tones, the rest walk the `scale` (semitones above the key's root).
  void Melody(int instrument, std::string_view plan, std::string_view rhythm, std::vector<int> scale, int low,
              int high, std::uint32_t seed) {
    std::vector<int> allowed;
    for (int m = low; m <= high; ++m)
      if (std::find(scale.begin(), scale.end(), ((m - key_.root) % 12 + 12) % 12) != scale.end()) allowed.push_back(m);
    for (std::size_t p = 0; p < plan.size() && int(p) * 2 < Bars(); ++p) {
      if (plan[p] == '.') continue;
      Dice dice{seed * 977u + std::uint32_t(plan[p]) * 131u + 7u};
      int at = int(allowed.size()) / 2;
      const int steps = std::min(2 * kSteps, int(rhythm.size()));
      for (int i = 0; i < steps; ++i) {
        if (rhythm[std::size_t(i)] != 'x') continue;
        int len = 1;
        while (i + len < steps && rhythm[std::size_t(i + len)] == '-') ++len;
        const int bar = int(p) * 2 + i / kSteps;
        at = std::clamp(at + dice.Below(5) - 2, 0, int(allowed.size()) - 1);
        if (i % 8 == 0) at = NearestChordTone(allowed, at, bar);
        Add(instrument, Hz(allowed[std::size_t(at)]), bar * 4 + (i % kSteps) * 0.25f, len * 0.25f * 0.85f,
            i % 8 == 0 ? 1.0f : 0.8f);
      }
    }
  }

 private:
  int NearestChordTone(const std::vector<int>& allowed, int at, int bar) const {
    const auto t = key_.Triad(ChordAt(bar));
    auto isTone = [&](int m) {
      for (int n : t)
        if (((m - n) % 12 + 12) % 12 == 0) return true;
      return false;
    };
    for (int d = 0; d < int(allowed.size()); ++d)
      for (int c : {at - d, at + d})
        if (c >= 0 && c < int(allowed.size()) && isTone(allowed[std::size_t(c)])) return c;
    return at;
  }

  void Add(int instrument, float freq, float beat, float beats, float gain) {
    s_.notes.push_back(MusicNote{instrument, freq, beat, beats, gain});
  }

  MusicScore& s_;
  Key key_;
  std::vector<int> chords_;
};

// --- The five tunes ------------------------------------------------------------------------------

// Meadow: bright C major at an easy walk, marimba and a whistled tune over I-V-vi-IV.
MusicScore Meadow() {
  MusicScore s;
  s.key = "MusicMeadow";
  s.bpm = 100;
  s.beats = 48;
  s.gain = 0.201f;
  enum { kMarimba, kBass, kLead, kPad, kKick, kShaker, kClap };
  s.instruments = {Pluck(Wave::Triangle, 0.45f, 3500, 0.65f), Held(Wave::Triangle, 0.01f, 0.12f, 700, 0.55f),
                   Held(Wave::Square, 0.02f, 0.15f, 2200, 0.36f), Held(Wave::Saw, 0.5f, 0.8f, 800, 0.10f),
                   Kick(0.6f), Noise(0.05f, 0, 6000, 0.45f, 3), Noise(0.12f, 3000, 900, 0.8f, 5)};
  s.instruments[kLead].vibratoDepth = 0.006f;
  s.instruments[kLead].vibratoSpeed = 5.0f;
  s.instruments[kLead].duty = 0.3f;
  Composer c(s, Key{60, kMajor}, {0, 4, 5, 3});
  c.Beat(kKick, "x.......x.......", 0);
  c.Beat(kClap, "....x.......x...", 0);
  c.Beat(kShaker, "..x...x...x...xo", 0);
  c.Bass(kBass, "x-----f-x-------");
  c.Pad(kPad, 0);
  c.Arp(kMarimba, "x.x.x.x.x.x.x.x.", "0123", 0);
  c.Melody(kLead, "ABAC.B", "x---x-x-x---x-x-x-------x---....", {0, 2, 4, 7, 9}, 72, 88, 11);
  return s;
}

// Desert: a slow Hijaz mode on D, a plucked oud, drone bass and hand drums in 3-3-2.
MusicScore Desert() {
  MusicScore s;
  s.key = "MusicDesert";
  s.bpm = 92;
  s.beats = 48;
  s.gain = 0.235f;
  enum { kOud, kDrone, kDoum, kTek, kFlute, kRiq };
  s.instruments = {Pluck(Wave::Saw, 0.5f, 1800, 0.5f), Held(Wave::Triangle, 0.2f, 0.4f, 500, 0.42f), Tom(0.22f, 0.8f),
                   Noise(0.04f, 5000, 2500, 0.75f, 7), Held(Wave::Sine, 0.06f, 0.25f, 0, 0.4f),
                   Noise(0.09f, 0, 7000, 0.3f, 9)};
  s.instruments[kFlute].vibratoDepth = 0.01f;
  s.instruments[kFlute].vibratoSpeed = 5.5f;
  Composer c(s, Key{62, kHijaz}, {0, 0, 1, 0, 0, 0, 6, 0});
  c.Beat(kDoum, "x.....x...x.....", Hz(62 - 24));
  c.Beat(kTek, "...x.x.....x.x.o", 0);
  c.Beat(kRiq, "x.......x.......", 0, 1, 2);
  c.Bass(kDrone, "x---------------", -2);
  c.Arp(kOud, "x..x..x.x..x..x.", "0120", -1);
  c.Melody(kFlute, "AB.BAC", "x-----x-x-x-x---x-----x---x-----", {0, 1, 4, 5, 7, 8, 10}, 69, 84, 23);
  return s;
}

// Snow: quiet A lydian bells over a soft pad, no drums but a brushed tick.
MusicScore Snow() {
  MusicScore s;
  s.key = "MusicSnow";
  s.bpm = 80;
  s.beats = 40;
  s.gain = 0.25f;
  enum { kBell, kPad, kCeleste, kBass, kTick };
  SfxVoice bell = Pluck(Wave::Sine, 1.4f, 0, 0.45f);
  bell.curve = 4.0f;
  s.instruments = {bell, Held(Wave::Saw, 0.9f, 1.2f, 650, 0.12f), Pluck(Wave::Triangle, 0.9f, 4000, 0.3f),
                   Held(Wave::Sine, 0.15f, 0.5f, 0, 0.3f), Noise(0.03f, 0, 8000, 0.3f, 13)};
  Composer c(s, Key{57, kLydian}, {0, 0, 3, 3, 5, 5, 4, 1, 0, 0});
  c.Pad(kPad, 0, 1.0f, 2);
  c.Bass(kBass, "x-------x-------", -2);
  c.Arp(kCeleste, "x...x...x...x...", "0212", 1);
  c.Beat(kTick, "....x.......x..o", 0);
  c.Melody(kBell, "AB.AB", "x-----x-x-------x---x---x-------", {0, 2, 4, 7, 9}, 76, 93, 5);
  return s;
}

// Volcano: driving E minor at a run, saw bass in eighths, square riff and toms at each fourth bar's end.
MusicScore Volcano() {
  MusicScore s;
  s.key = "MusicVolcano";
  s.bpm = 120;
  s.beats = 64;
  s.gain = 0.293f;
  enum { kBass, kLead, kStab, kKick, kSnare, kHat, kTom };
  s.instruments = {Held(Wave::Saw, 0.005f, 0.06f, 500, 0.38f), Held(Wave::Square, 0.01f, 0.12f, 1800, 0.28f),
                   Pluck(Wave::Square, 0.18f, 1400, 0.2f), Kick(0.75f), Noise(0.14f, 3500, 700, 0.9f, 17),
                   Noise(0.03f, 0, 7000, 0.3f, 19), Tom(0.25f, 0.5f)};
  s.instruments[kLead].duty = 0.25f;
  s.instruments[kLead].vibratoDepth = 0.005f;
  s.instruments[kLead].vibratoSpeed = 6.0f;
  Composer c(s, Key{64, kMinor}, {0, 5, 2, 6});
  c.Beat(kKick, "x...x...x...x...", 0);
  c.Beat(kSnare, "....x.......x...", 0);
  c.Beat(kHat, "x.x.x.x.x.x.x.xo", 0);
  c.Beat(kTom, "..........x.x.x.", Hz(50), 3, 4);
  c.Bass(kBass, "x-x-x-x-x-x-f-x-", -2);
  c.Arp(kStab, "..x...x...x...x.", "0102", 0);
  c.Melody(kLead, ".AABAC.B", "x-x-x---x-x-x---x-x-x---x-------", {0, 3, 5, 7, 10}, 71, 86, 31);
  return s;
}

// Jungle: warm F major pentatonic, marimba in sixteenths, bongos and a breathy flute.
MusicScore Jungle() {
  MusicScore s;
  s.key = "MusicJungle";
  s.bpm = 108;
  s.beats = 56;
  s.gain = 0.194f;
  enum { kMarimba, kBass, kFlute, kBongoHi, kBongoLo, kShaker, kKick };
  s.instruments = {Pluck(Wave::Triangle, 0.3f, 3000, 0.5f), Held(Wave::Sine, 0.01f, 0.1f, 0, 0.48f),
                   Held(Wave::Sine, 0.05f, 0.2f, 0, 0.52f), Tom(0.12f, 0.45f), Tom(0.16f, 0.55f),
                   Noise(0.04f, 0, 5500, 0.3f, 23), Kick(0.5f)};
  s.instruments[kFlute].vibratoDepth = 0.012f;
  s.instruments[kFlute].vibratoSpeed = 4.5f;
  Composer c(s, Key{65, kMajor}, {0, 5, 3, 4, 0, 5, 1, 4});
  c.Beat(kKick, "x.........x.....", 0);
  c.Beat(kBongoHi, "...x..x....x.x..", Hz(64));
  c.Beat(kBongoLo, "x.....x...x.....", Hz(57));
  c.Beat(kShaker, "xoxoxoxoxoxoxoxo", 0);
  c.Bass(kBass, "x-----x-x---o---");
  c.Arp(kMarimba, "x.xx.x.xx.x.x.xx", "0120312", 0);
  c.Melody(kFlute, "A.BAC.B", "x---x---x-x-x---x-------x---x---", {0, 2, 4, 7, 9}, 72, 89, 41);
  return s;
}

using Build = MusicScore (*)();
constexpr std::array<Build, 5> kBuild = {Meadow, Desert, Snow, Volcano, Jungle};

}  // namespace

const std::vector<std::string>& Keys() {
  static const std::vector<std::string> kKeys = {"MusicMeadow", "MusicDesert", "MusicSnow", "MusicVolcano",
                                                 "MusicJungle"};
  return kKeys;
}

std::shared_ptr<const MusicScore> Score(std::string_view key) {
  for (std::size_t i = 0; i < Keys().size(); ++i)
    if (Keys()[i] == key) return std::make_shared<const MusicScore>(kBuild[i]());
  return nullptr;
}

std::shared_ptr<const engine::audio::AudioClip> Clip(std::string_view key) {
  auto score = Score(key);
  return score ? engine::audio::MusicClip(std::move(score)) : nullptr;
}

}  // namespace ThemeMusic
