/*
 * Checks the mixer mainly with constant and square clips, whose mixed output can be worked out by
 * hand, so gains, fades and voice ends show directly in the samples. Time moves only when a test
 * asks for it: Mix renders a number of frames, and Advance lets the headless backend pull a number
 * of seconds, both moving the same voices on. The headless backend also keeps a record of plays
 * and the output peak. Further tests compare a backend that takes samples with one that does not,
 * run SDL's dummy device in real time, and let a backend fail to open.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"

namespace engine::audio {
namespace {

// With each sample at the same level, a mixed sample is simply the sum of level times gain over
// the voices, wherever in the clip it is read.
std::shared_ptr<const AudioClip> Constant(const std::string& key, float level, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->key = key;
  c->samples.assign(std::size_t(seconds * kSampleRate), level);
  return c;
}

std::shared_ptr<const AudioClip> Square(const std::string& key, float level, float hz, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->key = key;
  c->samples.resize(std::size_t(seconds * kSampleRate));
  // The fmod gives the position within the period, from 0 up to 1: the first half is +level, the
  // second -level. Each clip therefore starts at +level, whatever its pitch.
  for (std::size_t i = 0; i < c->samples.size(); ++i)
    c->samples[i] = std::fmod(double(i) * hz / kSampleRate, 1.0) < 0.5 ? level : -level;
  return c;
}

// Pulls mono frames from the mixer directly, past the backend. This moves the voices on just as
// Advance does, so a test using both must add up the two times.
std::vector<float> Render(Mixer& m, int frames) {
  std::vector<float> out(static_cast<std::size_t>(frames));
  m.Mix(out.data(), frames, 1);
  return out;
}

float PeakOf(const std::vector<float>& s, std::size_t from = 0) {
  float p = 0.0f;
  for (std::size_t i = from; i < s.size(); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessAudioBackend>();
    // The mixer owns the backend after the move, so this pointer is taken first and is good only
    // while the mixer keeps that backend.
    headless = backend.get();
    ASSERT_TRUE(mixer.Open(std::move(backend)));
    // Play times come from `now`, which a test sets by hand; Advance does not change it.
    mixer.SetTimeSource([this] { return now; });
  }
  Mixer mixer;
  HeadlessAudioBackend* headless = nullptr;
  double now = 0.0;
};

TEST_F(MixerTest, HasAtLeast32Voices) { EXPECT_GE(Mixer().VoiceCount(), Mixer::kMinVoices); }

TEST_F(MixerTest, FortyLoudVoicesNeverExceedFullScale) {
  // In phase and out of phase, at a volume above 1: the sum would reach ~150 without the limiter.
  for (int i = 0; i < 40; ++i) mixer.Play(Square("Loud", 0.98f, 110.0f + float(i % 3) * 55.0f, 1.0), {.volume = 4.0f});
  // The pitches are 110, 165 and 220 Hz, all multiples of 55 Hz, so the voices start together and
  // line up again every 1/55 s.
  const auto out = Render(mixer, kSampleRate / 2);
  EXPECT_LE(PeakOf(out), Mixer::kMaxOutput);
  EXPECT_GT(PeakOf(out), 0.8f);  // limited, not silenced
  // Half of each one-second clip is already rendered, so this pulls the other 0.5 s through the
  // backend, then 0.1 s of silence.
  mixer.Advance(0.6);
  EXPECT_LE(headless->OutputPeak(), Mixer::kMaxOutput);
}

TEST_F(MixerTest, QuietMixPassesUnchanged) {
  mixer.Play(Constant("a", 0.2f, 0.1), {.volume = 0.5f});
  mixer.Play(Constant("b", 0.3f, 0.1));
  const auto out = Render(mixer, 1000);
  // The sum is 0.4, well below full scale, where the limiter must not alter the signal at all.
  EXPECT_NEAR(out[500], 0.2f * 0.5f + 0.3f, 1e-6f);
}

TEST_F(MixerTest, RecordsEveryPlay) {
  auto click = Constant("Click", 0.5f, 0.05);
  now = 1.5;
  mixer.Play(click, {.volume = 0.7f, .source = "sortSource"});
  now = 2.25;
  mixer.Play(Constant("Lose", 0.5f, 0.05), {.volume = 0.6f, .loop = true, .source = "longSource"});
  mixer.Play(nullptr, {.source = "sortSource"});                           // nothing to play
  mixer.Play(std::make_shared<AudioClip>(), {.source = "sortSource"});     // empty clip
  // Four calls but two records: a play without a clip or without samples leaves none.
  ASSERT_EQ(headless->Plays().size(), 2u);
  const PlayRecord& a = headless->Plays()[0];
  EXPECT_EQ(a.key, "Click");
  EXPECT_EQ(a.source, "sortSource");
  EXPECT_FLOAT_EQ(a.volume, 0.7f);
  EXPECT_DOUBLE_EQ(a.time, 1.5);
  EXPECT_FALSE(a.loop);
  const PlayRecord& b = *headless->Last();
  EXPECT_EQ(b.key, "Lose");
  EXPECT_EQ(b.source, "longSource");
  EXPECT_DOUBLE_EQ(b.time, 2.25);
  EXPECT_TRUE(b.loop);
  EXPECT_EQ(headless->Count("Click"), 1u);
  // Count with a source needs both to match, and "Click" was played from "sortSource".
  EXPECT_EQ(headless->Count("Click", "longSource"), 0u);
}

TEST_F(MixerTest, OneShotEndsAndLoopKeepsGoingUntilStopped) {
  auto clip = Constant("c", 0.5f, 0.1);
  const VoiceId once = mixer.Play(clip);
  const VoiceId loop = mixer.Play(clip, {.loop = true});
  // 0.35 s is three and a half passes of the 0.1 s clip: the one-shot ended after the first, and
  // the loop is in its fourth.
  mixer.Advance(0.35);
  EXPECT_FALSE(mixer.IsPlaying(once));
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  EXPECT_NEAR(Render(mixer, 100)[50], 0.5f, 1e-6f);

  mixer.Stop(loop);
  // A stopped voice counts as not playing at once, although it still sounds until its fade is
  // over. ActiveVoices counts it until then, which is why that is checked only after the tail.
  EXPECT_FALSE(mixer.IsPlaying(loop));
  const auto tail = Render(mixer, kSampleRate / 50);  // 20 ms: the stop fades out within 5 ms
  // At 44100 Hz 5 ms is about 220 frames, so a straight ramp from 0.5 has lost only about 0.02 by
  // frame 10.
  EXPECT_LT(std::fabs(tail[10] - 0.5f), 0.05f);     // no click: still near the old level just after
  EXPECT_EQ(tail.back(), 0.0f);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST_F(MixerTest, StopLoopAfterSetLoopFalseEndsAtClipEnd) {
  const VoiceId v = mixer.Play(Constant("c", 0.5f, 0.1), {.loop = true});
  mixer.Advance(0.15);
  // The voice is half way through its second pass. The 0.05 s left of that pass may still sound,
  // and the next advance goes beyond it.
  mixer.SetLoop(v, false);
  mixer.Advance(0.1);
  EXPECT_FALSE(mixer.IsPlaying(v));
}

TEST_F(MixerTest, StaleHandleDoesNotTouchTheVoiceThatReusedItsSlot) {
  auto clip = Constant("c", 0.5f, 0.01);
  const VoiceId old = mixer.Play(clip);
  mixer.Advance(0.05);
  const VoiceId fresh = mixer.Play(clip, {.loop = true});
  // The test means nothing unless the slot is reused. With equal slots, something else in the
  // handle must tell the two voices apart, or Stop(old) would end the new loop.
  ASSERT_EQ(fresh.slot, old.slot);
  mixer.Stop(old);
  mixer.SetVolume(old, 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(fresh));
  EXPECT_FALSE(mixer.IsPlaying(old));
  EXPECT_FALSE(mixer.IsPlaying(VoiceId{}));
}

TEST_F(MixerTest, FullMixerStealsTheOldestOneShotAndSparesLoops) {
  const VoiceId loop = mixer.Play(Constant("music", 0.1f, 1.0), {.loop = true});
  VoiceId first, last;
  // The loop holds one slot, so VoiceCount() - 1 hits find a free one and the last 11 must each
  // take over a voice. No time passes meanwhile, so no hit ends by itself.
  for (int i = 0; i < mixer.VoiceCount() + 10; ++i) {
    last = mixer.Play(Constant("hit", 0.1f, 1.0));
    if (i == 0) first = last;
  }
  EXPECT_EQ(mixer.ActiveVoices(), mixer.VoiceCount());
  EXPECT_TRUE(mixer.IsPlaying(loop));
  EXPECT_TRUE(mixer.IsPlaying(last));
  EXPECT_FALSE(mixer.IsPlaying(first));
  // Plays are recorded when they start, so hits that lost their voice still count.
  EXPECT_EQ(headless->Count("hit"), std::size_t(mixer.VoiceCount() + 10));
}

TEST_F(MixerTest, StopSourceStopsOnlyThatSource) {
  auto clip = Constant("c", 0.2f, 1.0);
  const VoiceId a = mixer.Play(clip, {.source = "longSource"});
  const VoiceId b = mixer.Play(clip, {.source = "sortSource"});
  mixer.StopSource("longSource");
  EXPECT_FALSE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b));
  mixer.StopAll();
  EXPECT_FALSE(mixer.IsPlaying(b));
}

TEST_F(MixerTest, VolumeMasterAndMuteRampWithoutStoppingVoices) {
  const VoiceId v = mixer.Play(Constant("c", 0.5f, 1.0), {.loop = true});
  mixer.SetVolume(v, 0.5f);
  // Reads the last of 1000 frames, about 23 ms, when the short gain ramp has settled: 0.5 * 0.5 =
  // 0.25. The later checks do the same.
  EXPECT_NEAR(Render(mixer, 1000).back(), 0.25f, 1e-5f);

  mixer.SetMasterVolume(0.5f);
  EXPECT_FLOAT_EQ(mixer.MasterVolume(), 0.5f);
  EXPECT_NEAR(Render(mixer, 1000).back(), 0.125f, 1e-5f);

  mixer.SetMuted(true);
  EXPECT_EQ(Render(mixer, 1000).back(), 0.0f);
  EXPECT_TRUE(mixer.IsPlaying(v));
  mixer.SetMuted(false);
  // Back to the level before muting: mute leaves the voice's volume and the master volume alone.
  EXPECT_NEAR(Render(mixer, 1000).back(), 0.125f, 1e-5f);

  mixer.SetMasterVolume(7.0f);  // clamped
  EXPECT_FLOAT_EQ(mixer.MasterVolume(), 1.0f);
  // A NaN gain would turn the whole sum into NaN, so it has to act as 0.
  mixer.SetVolume(v, std::nanf(""));
  EXPECT_EQ(Render(mixer, 1000).back(), 0.0f);
}

TEST_F(MixerTest, MixFillsEveryChannel) {
  mixer.Play(Constant("c", 0.3f, 0.1));
  std::vector<float> stereo(200);
  mixer.Mix(stereo.data(), 100, 2);
  // Channels are interleaved, so 100 and 101 are the two channels of frame 50.
  EXPECT_FLOAT_EQ(stereo[100], 0.3f);
  EXPECT_FLOAT_EQ(stereo[101], 0.3f);
}

TEST(SdlAudioBackend, PlaysThroughTheDummyDriver) {
  // SDL's dummy driver pulls audio in real time without any sound card.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  Mixer mixer;
  std::string error;
  // A machine where SDL cannot open audio skips the test instead of failing it.
  if (!mixer.Open(std::make_unique<SdlAudioBackend>(), &error)) GTEST_SKIP() << error;
  EXPECT_TRUE(mixer.Backend()->IsDevice());
  const VoiceId v = mixer.Play(Constant("Click", 0.5f, 0.03));
  mixer.Advance(1.0);  // a no-op: the device pulls by itself
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The device plays at its own pace, so the test polls; the deadline keeps it from hanging if the
  // 30 ms clip never ends.
  while (mixer.IsPlaying(v) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(mixer.IsPlaying(v));
  mixer.Close();
  unsetenv("SDL_AUDIODRIVER");
}

TEST(Mixer, OpenFailureLeavesNoBackend) {
  struct Failing : AudioBackend {
    bool Open(Mixer&, std::string* e) override {
      *e = "no device";
      return false;
    }
    void Close() override {}
    bool IsDevice() const override { return true; }
    std::string_view Name() const override { return "failing"; }
  };
  Mixer m;
  std::string error;
  EXPECT_FALSE(m.Open(std::make_unique<Failing>(), &error));
  EXPECT_EQ(error, "no device");
  // A backend that did not start must not stay behind as the current one.
  EXPECT_EQ(m.Backend(), nullptr);
  EXPECT_TRUE(m.Play(Constant("c", 0.1f, 0.1)).Valid());  // plays silently, nothing breaks
}

}  // namespace
}  // namespace engine::audio

namespace engine::audio {
namespace {

// Without anyone reading the samples, voices still end exactly when a mixed run ends them: one-shots,
// loops, fading stops and a quick re-trigger, frame by frame.
TEST(MixerWithoutSamples, VoicesEndWhenAMixedRunEndsThem) {
  // The flag decides whether the backend takes samples. Both mixers get the same calls, and a[i]
  // and b[i] must always come from the same play, so each push to one list needs its twin.
  Mixer mixed, silent;
  ASSERT_TRUE(mixed.Open(std::make_unique<HeadlessAudioBackend>(true)));
  ASSERT_TRUE(silent.Open(std::make_unique<HeadlessAudioBackend>(false)));
  auto shortClip = Constant("short", 0.3f, 0.05), longClip = Constant("long", 0.3f, 0.4);
  std::vector<VoiceId> a, b;
  for (Mixer* m : {&mixed, &silent}) {
    auto& ids = m == &mixed ? a : b;
    ids.push_back(m->Play(shortClip));
    ids.push_back(m->Play(longClip, {.volume = 0.5f}));
    ids.push_back(m->Play(shortClip, {.loop = true}));
  }
  for (int frame = 0; frame < 40; ++frame) {
    if (frame == 5) {
      mixed.Stop(a[1]);
      silent.Stop(b[1]);
    }
    if (frame == 12) {
      a.push_back(mixed.Play(longClip));
      b.push_back(silent.Play(longClip));
      // Stopped right after it starts, with a fade of 12 frames: 12 to 14, then 25 to 33, since
      // the pause from 15 to 24 must hold the fade as well.
      a.push_back(mixed.Play(longClip));
      b.push_back(silent.Play(longClip));
      mixed.Stop(a.back(), 0.2f);
      silent.Stop(b.back(), 0.2f);
    }
    // A full-screen ad pauses both; voices hold their place.
    mixed.SetPaused(frame >= 15 && frame < 25);
    silent.SetPaused(frame >= 15 && frame < 25);
    mixed.Advance(1.0 / 60);
    silent.Advance(1.0 / 60);
    // Compared after each frame, so a voice that ends even one frame early or late in one mixer is
    // caught.
    ASSERT_EQ(mixed.ActiveVoices(), silent.ActiveVoices()) << "frame " << frame;
    for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(mixed.IsPlaying(a[i]), silent.IsPlaying(b[i])) << frame << " " << i;
  }
  EXPECT_TRUE(silent.IsPlaying(b[2])) << "the loop goes on";
  EXPECT_FALSE(silent.IsPlaying(b[0]));
}

}  // namespace
}  // namespace engine::audio

namespace engine::audio {
namespace {

// A clip made on its first play: the same length either way, made only where a mixer makes sound.
TEST(MixerWithoutSamples, MakesNoClipItNeverSounds) {
  int made = 0;
  auto onDemand = [&made] {
    // The length is promised up front and the maker must return just as many samples: 4410 frames
    // are 0.1 s.
    return AudioClip::OnDemand("lazy", 4410, [&made] {
      ++made;
      return std::vector<float>(4410, 0.25f);
    });
  };
  Mixer silent, mixed;
  ASSERT_TRUE(silent.Open(std::make_unique<HeadlessAudioBackend>(false)));
  // Kept as a raw pointer to read the peak later; the mixer owns it from Open on.
  auto* heard = new HeadlessAudioBackend(true);
  ASSERT_TRUE(mixed.Open(std::unique_ptr<AudioBackend>(heard)));
  EXPECT_FALSE(silent.MakesSamples());

  auto a = onDemand();
  EXPECT_DOUBLE_EQ(a->Seconds(), 0.1);
  const VoiceId id = silent.Play(a);
  ASSERT_TRUE(id.Valid());
  silent.Advance(0.05);
  EXPECT_TRUE(silent.IsPlaying(id));
  silent.Advance(0.06);
  EXPECT_FALSE(silent.IsPlaying(id)) << "ends on its known length";
  EXPECT_EQ(made, 0);
  EXPECT_FALSE(a->Ready());

  auto b = onDemand();
  mixed.Play(b);
  EXPECT_EQ(made, 1) << "made on the playing thread, before the device reads it";
  mixed.Play(b);
  EXPECT_EQ(made, 1);
  mixed.Advance(0.05);
  // Two voices of the same clip at 0.25 add up to 0.5.
  EXPECT_NEAR(heard->OutputPeak(), 0.5f, 1e-4f);
}

TEST_F(MixerTest, LongFadesGlideInsteadOfCutting) {
  auto tone = Constant("Tone", 0.5f, 10.0);
  const VoiceId id = mixer.Play(tone, {.loop = true});
  Render(mixer, 1000);
  mixer.SetVolume(id, 0.5f, 1.0f);
  auto out = Render(mixer, kSampleRate / 2);
  // The gain glides from 1 to 0.5 in one second, so it is 0.75 after half of it. The 100 extra
  // frames in the next render make sure the end is reached.
  EXPECT_NEAR(out.back(), 0.5f * 0.75f, 0.01f) << "half way through a one-second glide";
  out = Render(mixer, kSampleRate / 2 + 100);
  EXPECT_NEAR(out.back(), 0.25f, 1e-4f);

  mixer.Stop(id, 2.0f);
  EXPECT_FALSE(mixer.IsPlaying(id));
  out = Render(mixer, kSampleRate);
  // Half of the two-second fade from 0.25 has passed.
  EXPECT_NEAR(out.back(), 0.125f, 0.01f);
  EXPECT_EQ(mixer.ActiveVoices(), 1) << "still fading";
  mixer.Stop(id);  // a quick stop cuts a slow fade short
  Render(mixer, kSampleRate / 100);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine::audio
