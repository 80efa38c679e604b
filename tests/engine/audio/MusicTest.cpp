/*
 * Checks that a score renders into a seamless loop that does not depend on block size, and that a
 * faulty score says what is wrong with it. Each test starts from a fresh, valid SmallScore.
 * MusicStream renders it turn after turn, keeping its place between calls, and MusicClip holds one
 * finished turn as a looping clip. The last test plays a streamed clip through mixers to see when
 * the stream gets opened.
 */
#include "engine/audio/Music.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"

namespace engine::audio {
namespace {

// One second at 120 bpm: a held pad, a pluck, and a bell struck near the end that rings on into the start.
std::shared_ptr<MusicScore> SmallScore() {
  auto s = std::make_shared<MusicScore>();
  s->key = "Loop";
  s->bpm = 120;
  s->beats = 2;
  SfxVoice pad;
  pad.wave = Wave::Saw;
  pad.attack = 0.05f;
  pad.decay = 0.2f;
  pad.lowPass = 900;
  SfxVoice pluck;
  pluck.wave = Wave::Triangle;
  pluck.attack = 0.002f;
  pluck.sustain = 0.01f;
  pluck.decay = 0.3f;
  pluck.curve = 3;
  SfxVoice shaker;
  shaker.wave = Wave::Noise;
  shaker.freq = 900;
  shaker.attack = 0.001f;
  shaker.sustain = 0.0f;
  shaker.decay = 0.05f;
  shaker.highPass = 5000;
  s->instruments = {pad, pluck, shaker};
  // The first number is the index into instruments. The 880 Hz note starts at beat 1.75, or 0.875
  // s, and the pluck's decay alone takes 0.3 s, so it rings past the end of the loop at 1 s.
  s->notes = {{0, 220, 0, 1.0f}, {1, 660, 0.5f}, {1, 880, 1.75f, -1, 0.8f}, {2, 440, 1.0f}, {2, 440, 1.5f}};
  return s;
}

std::vector<float> Turns(MusicStream& stream, std::size_t frames, int block) {
  std::vector<float> out(frames);
  // The last block is cut to what is left, so the stream never writes past the buffer: 132300
  // frames in blocks of 37 end with one of 25.
  for (std::size_t at = 0; at < frames; at += std::size_t(block))
    stream.Render(out.data() + at, int(std::min<std::size_t>(std::size_t(block), frames - at)));
  return out;
}

TEST(Music, LoopsWithoutASeamWhateverTheBlocks) {
  auto score = SmallScore();
  ASSERT_TRUE(score->Problems().empty());
  const std::size_t n = score->Frames();
  ASSERT_EQ(n, std::size_t(kSampleRate));
  MusicStream a(score), b(score);
  const auto inBlocks = Turns(a, 3 * n, 512);
  EXPECT_EQ(inBlocks, Turns(b, 3 * n, 37)) << "the same sound in any block size";

  // From the second turn on every turn is the same, the first lacking only the tails that ring into it.
  const std::vector<float> second(inBlocks.begin() + long(n), inBlocks.begin() + long(2 * n));
  const std::vector<float> third(inBlocks.begin() + long(2 * n), inBlocks.end());
  EXPECT_EQ(second, third);
  EXPECT_NE(std::vector<float>(inBlocks.begin(), inBlocks.begin() + long(n)), second);

  auto clip = MusicClip(score);
  EXPECT_TRUE(clip->loop);
  EXPECT_EQ(clip->Frames(), n);
  // The clip must equal the second turn, not the first, because only that one begins with the
  // tails of the turn before.
  EXPECT_EQ(clip->Samples(), second);
  // The bell struck at 1.75 beats is still ringing as the loop comes round: no step where it wraps.
  float largestStep = 0.0f;
  for (std::size_t i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(second[i] - second[i - 1]));
  // Without sound at the start, the next check could pass on silence. It then allows the wrap no
  // bigger a jump than the largest one inside the turn.
  EXPECT_GT(std::fabs(second.front()), 1e-4f);
  EXPECT_LE(std::fabs(second.front() - second.back()), largestStep);
}

TEST(Music, ScoresThatCannotPlayNameTheirFault) {
  struct Case {
    const char* name;
    void (*spoil)(MusicScore&);
    const char* problem;
  };
  const Case cases[] = {
      {"NoInstrument", [](MusicScore& s) { s.notes[1].instrument = 7; }, "note 1: no instrument 7"},
      {"Outside", [](MusicScore& s) { s.notes[0].beat = 2.0f; }, "note 0: starts outside the loop"},
      {"TooLong", [](MusicScore& s) { s.notes[0].beats = 2.0f; }, "note 0: lasts longer than the loop"},
      {"Phaser", [](MusicScore& s) { s.instruments[2].phaserOffset = 2; }, "instrument 2 has a phaser"},
      {"NoTempo", [](MusicScore& s) { s.bpm = 0; }, "tempo must be"},
      {"Loud", [](MusicScore& s) { s.gain = 2; }, "gain must be"},
  };
  for (const Case& c : cases) {
    // A new score each time, so the spoiled field is its only fault and must come first in the
    // list.
    auto s = SmallScore();
    c.spoil(*s);
    const auto problems = s->Problems();
    ASSERT_FALSE(problems.empty()) << c.name;
    EXPECT_NE(problems.front().find(std::string("music \"Loop\": ") + c.problem), std::string::npos)
        << c.name << ": " << problems.front();
  }
}

TEST(Music, TheMixerStreamsItOnlyWhereItIsHeard) {
  auto score = SmallScore();
  int opened = 0;
  // The opener holds references to locals, so the clip must not be played after they are gone. The
  // last function returns no samples, so the sound compared below can only come from the stream.
  auto clip = AudioClip::Streamed(
      "Loop", score->Frames(),
      [&] {
        ++opened;
        return std::make_unique<MusicStream>(score);
      },
      [] { return std::vector<float>(); });
  clip->loop = true;

  Mixer silent;
  ASSERT_TRUE(silent.Open(std::make_unique<HeadlessAudioBackend>(false)));
  const VoiceId quiet = silent.Play(clip, {.loop = true});
  // Two and a half turns, so the loop has to wrap on its known length alone.
  silent.Advance(2.5);
  EXPECT_TRUE(silent.IsPlaying(quiet));
  EXPECT_EQ(opened, 0);

  Mixer heard;
  std::vector<float> out(std::size_t(kSampleRate) / 2);
  heard.Play(clip, {.volume = 0.5f, .loop = true});
  EXPECT_EQ(opened, 1);
  heard.Mix(out.data(), int(out.size()), 1);
  MusicStream direct(score);
  const auto expected = Turns(direct, out.size(), 512);
  for (std::size_t i = 0; i < out.size(); i += 997) EXPECT_NEAR(out[i], 0.5f * expected[i], 1e-5f) << i;
}

}  // namespace
}  // namespace engine::audio
