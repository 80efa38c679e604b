/*
 * Drives audio source components through a world and a mixer whose headless backend records plays
 * instead of sounding them. A test triggers the source, moves mixer time on with Advance or pulls
 * samples with Mix, then checks the recorded plays and the number of active voices. Time passes
 * only through these calls, so clip lengths and waits are exact.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/core/World.h"

namespace engine::audio {
namespace {

std::shared_ptr<const AudioClip> Clip(const std::string& key, double seconds) {
  auto c = std::make_shared<AudioClip>();
  c->key = key;
  // Constant samples make the expected output plain arithmetic: 0.25 times the gains in effect.
  c->samples.assign(std::size_t(seconds * kSampleRate), 0.25f);
  return c;
}

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto backend = std::make_unique<HeadlessAudioBackend>();
    // The raw pointer is taken before the move, because Open takes ownership of the backend.
    headless = backend.get();
    ASSERT_TRUE(mixer.Open(std::move(backend)));
    object = world.CreateObject("SoundManager");
    source = object->AddComponent<AudioSource>();
  }
  // Must stay declared before mixer, whose initializer calls into it.
  World world;
  Mixer& mixer = world.Emplace<Mixer>();
  HeadlessAudioBackend* headless = nullptr;
  GameObject* object = nullptr;
  AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, OneShotsOverlapAtSourceVolumeTimesScale) {
  source->sourceName = "sortSource";
  source->SetVolume(0.5f);
  auto click = Clip("Click", 0.2);
  source->PlayOneShot(click, 0.7f);
  source->PlayOneShot(click, 0.7f);
  ASSERT_EQ(headless->Count("Click", "sortSource"), 2u);
  EXPECT_FLOAT_EQ(headless->Plays()[0].volume, 0.35f);
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  EXPECT_TRUE(source->IsPlaying());
  mixer.Advance(0.25);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, PlayLoopsAndReplacesItselfAndStopSilencesAll) {
  source->clip = Clip("Music", 0.1);
  source->SetLoop(true);
  source->Play();
  source->Play();  // replaces the first
  source->PlayOneShot(Clip("Hit", 1.0));
  mixer.Advance(0.3);
  EXPECT_EQ(mixer.ActiveVoices(), 2);
  EXPECT_EQ(headless->Last()->source, "SoundManager");  // no name given: the object's
  EXPECT_TRUE(headless->Plays()[0].loop);

  source->SetLoop(false);  // the loop finishes its current pass
  // One pass lasts 0.1 s, so 0.11 s reaches its end from any position; the 1 s hit remains.
  mixer.Advance(0.11);
  EXPECT_EQ(mixer.ActiveVoices(), 1);
  source->Stop();
  mixer.Advance(0.01);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, VolumeChangesWhatIsPlaying) {
  source->PlayOneShot(Clip("Hit", 1.0), 0.5f);
  source->SetVolume(0.5f);
  std::vector<float> out(1000);
  mixer.Mix(out.data(), 1000, 1);
  // 0.25 sample × 0.5 scale × 0.5 source volume; the last sample is read so that the gain change
  // has settled.
  EXPECT_NEAR(out.back(), 0.25f * 0.25f, 1e-5f);
}

TEST_F(AudioSourceTest, DisabledSourceStopsAndRefusesToPlay) {
  source->PlayOneShot(Clip("Hit", 1.0));
  object->SetActive(false);
  mixer.Advance(0.01);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
  source->PlayOneShot(Clip("Hit", 1.0));
  // The count stays at 1 because the refused play never reaches the backend.
  EXPECT_EQ(headless->Count("Hit"), 1u);
}

TEST_F(AudioSourceTest, DestroyingTheObjectStopsItsSounds) {
  source->PlayOneShot(Clip("Hit", 1.0));
  world.Destroy(object);
  // Destruction is deferred, so a step is needed before the source goes away.
  world.Step(0.02f);
  mixer.Advance(0.01);
  EXPECT_EQ(mixer.ActiveVoices(), 0);
}

}  // namespace
}  // namespace engine::audio
