/*
 * Checks the sound synthesizer by measuring what it renders: length, peak, pitch and brightness.
 * Pitch is taken from zero crossings inside sample windows chosen to lie between the moments where
 * a slide, arpeggio or repeat changes the note. Single voices are tested first, then whole
 * definitions that mix layers and are normalised.
 */
#include "engine/audio/SfxSynth.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine::audio {
namespace {

// Frequency from upward zero crossings over a window of samples.
double MeasureHz(const std::vector<float>& s, std::size_t from, std::size_t to) {
  int crossings = 0;
  std::size_t first = 0, last = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0.0f && s[i] >= 0.0f) {
      if (crossings == 0) first = i;
      last = i;
      ++crossings;
    }
  }
  return crossings < 2 ? 0.0 : (crossings - 1) * double(kSampleRate) / double(last - first);
}

TEST(NoteFrequency, NamesAndMalformedNames) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
  EXPECT_NEAR(NoteFrequency("C4"), 261.63f, 0.01f);
  EXPECT_NEAR(NoteFrequency("C#5"), 554.37f, 0.01f);
  EXPECT_NEAR(NoteFrequency("Bb3"), 233.08f, 0.01f);
  EXPECT_NEAR(NoteFrequency("C8"), 4186.0f, 0.1f);
  // Malformed names return 0 instead of a near guess: the letter is an upper-case A to G, the
  // octave is one digit, and nothing may follow it.
  for (const char* bad : {"", "A", "H4", "a4", "C#", "A10", "A4x", "#4"}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}

TEST(SynthesizeVoice, LengthIsAttackSustainDecay) {
  SfxVoice v;
  v.attack = 0.01f;
  v.sustain = 0.1f;
  v.decay = 0.2f;
  EXPECT_EQ(SynthesizeVoice(v).size(), std::size_t(std::lround(0.31 * kSampleRate)));
  v.attack = v.sustain = v.decay = 0.0f;
  EXPECT_TRUE(SynthesizeVoice(v).empty());
}

TEST(SynthesizeVoice, PitchSlideAndArpeggio) {
  for (Wave w : {Wave::Square, Wave::Saw, Wave::Sine, Wave::Triangle}) {
    SfxVoice v;
    v.wave = w;
    v.freq = 1000.0f;
    v.sustain = 0.2f;
    v.decay = 0.0f;
    EXPECT_NEAR(MeasureHz(SynthesizeVoice(v), 0, 8000), 1000.0, 5.0) << int(w);
  }
  SfxVoice slide;
  slide.wave = Wave::Sine;
  slide.freq = 500.0f;
  slide.slide = 1.0f;  // one octave a second
  slide.sustain = 1.0f;
  slide.decay = 0.0f;
  const auto s = SynthesizeVoice(slide);
  // A sliding pitch is averaged over the window, so the expected value is the one at its middle:
  // 0.025 s in, or 0.025 s before the end, where it reaches 1000 Hz.
  EXPECT_NEAR(MeasureHz(s, 0, 2205), 500.0 * std::exp2(0.025), 10.0);
  EXPECT_NEAR(MeasureHz(s, s.size() - 2205, s.size()), 1000.0 * std::exp2(-0.025), 15.0);

  SfxVoice arp;
  arp.wave = Wave::Sine;
  arp.freq = 400.0f;
  arp.arpMult = 2.0f;
  arp.arpTime = 0.1f;
  arp.sustain = 0.2f;
  arp.decay = 0.0f;
  const auto a = SynthesizeVoice(arp);
  EXPECT_NEAR(MeasureHz(a, 0, 4000), 400.0, 5.0);
  // Starts just after the jump at 0.1 s and ends before the voice does at 0.2 s.
  EXPECT_NEAR(MeasureHz(a, 4800, 8800), 800.0, 8.0);

  // Repeat restarts the arpeggio, so the low note comes back.
  arp.repeat = 0.15f;
  arp.sustain = 0.3f;
  // The repeat at 0.15 s restarts the voice's pitch, and the next jump comes at 0.25 s; the window
  // fits between the two.
  EXPECT_NEAR(MeasureHz(SynthesizeVoice(arp), 6800, 10800), 400.0, 5.0);
}

TEST(SynthesizeVoice, SlideBelowMinimumEndsTheVoice) {
  SfxVoice v;
  v.freq = 800.0f;
  v.slide = -4.0f;
  v.freqMin = 100.0f;  // three octaves: 0.75 s
  v.sustain = 2.0f;
  // log2(800 / 100) = 3 octaves at 4 octaves a second, well short of the 2 s sustain.
  EXPECT_NEAR(double(SynthesizeVoice(v).size()) / kSampleRate, 0.75, 0.01);
}

TEST(SynthesizeVoice, LowPassDarkensNoise) {
  SfxVoice v;
  v.wave = Wave::Noise;
  v.freq = 2000.0f;
  v.sustain = 0.3f;
  v.decay = 0.0f;
  // Sign changes per sample serve as a brightness measure: fast content changes sign often, and
  // dividing by the length makes clips comparable.
  auto crossingsPerSample = [](const std::vector<float>& s) {
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return double(n) / double(s.size());
  };
  const double open = crossingsPerSample(SynthesizeVoice(v));
  v.lowPass = 500.0f;
  const double dark = crossingsPerSample(SynthesizeVoice(v));
  EXPECT_LT(dark, open / 4.0);
}

TEST(Synthesize, NormalisesToThePeakAndIsDeterministic) {
  SfxDefinition def;
  def.peak = 0.8f;
  SfxLayer loud;
  loud.voice.wave = Wave::Noise;
  loud.voice.gain = 10.0f;
  def.layers = {loud, loud, loud};
  def.layers[1].voice.seed = 2;
  def.layers[2].notes = {{440.0f, 0.05f, 0.1f, 1.0f}, {880.0f, 0.2f, -1.0f, 2.0f}};
  const AudioClip a = Synthesize(def, "x");
  EXPECT_EQ(a.key, "x");
  EXPECT_NEAR(a.Peak(), 0.8f, 1e-4f);
  // Compares sample by sample, so even the noise layers must repeat exactly from one call to the
  // next.
  EXPECT_EQ(a.samples, Synthesize(def, "x").samples);
  // The last note starts at 0.2 s and lasts 0.2 s.
  EXPECT_NEAR(a.Seconds(), 0.4, 0.01);

  def.peak = 5.0f;  // never beyond the ceiling, even if asked
  def.drive = 3.0f;
  EXPECT_LE(Synthesize(def, "x").Peak(), kMaxPeak);
}

TEST(Synthesize, StartsAndEndsWithoutAStep) {
  SfxDefinition def;
  SfxLayer square;
  square.voice.sustain = 0.05f;
  square.voice.decay = 0.0f;  // would otherwise stop at full level
  def.layers = {square};
  const AudioClip c = Synthesize(def, "s");
  ASSERT_GT(c.samples.size(), 100u);
  EXPECT_LT(std::fabs(c.samples.front()), 0.01f);
  EXPECT_LT(std::fabs(c.samples.back()), 0.01f);
}

}  // namespace
}  // namespace engine::audio
