// The background loop as the game plays it: which loop each map starts, the change at a new map, the sound
// switch, and the hush under full-screen ads. What a player would hear is read from the recorded plays.
#include <gtest/gtest.h>

#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Preferences.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/UiBot.h"
#include "game/core/GameManager.h"
#include "game/feedback/MusicPlayer.h"
#include "game/feedback/ThemeMusic.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/scene/MainSceneHarness.h"

namespace {

using engine::audio::PlayRecord;

// Runs the game from the loading scene with a mixer that records its plays. Each Launch builds a
// new world, which owns the mixer, its backend and the ad service. The pointers plays and ads lead
// into that world and must not be used once it is reset.
class MusicTest : public ::testing::Test {
 protected:
  // Also called by hand between launches in a loop. Resetting a world that is already gone does
  // nothing, so the framework's own call afterwards does no harm.
  void TearDown() override {
    h.world.reset();
  }

  // A returning player's launch, through the loading scene into the level, as the game runs it.
  void Launch(int level, bool soundOn = true, engine::ads::AdWatchMode ads = engine::ads::AdWatchMode::Instant) {
    // The profile is saved before the world exists, so the scenes find the level and the sound
    // setting when they load.
    UserData d = GameUtility::LoadPlayerData();
    d.isAgree = true;
    d.firstInGame = false;
    d.gameIndex = level;
    d.soundOn = soundOn;
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
    h.world = std::make_unique<engine::World>();
    engine::World& world = *h.world;
    auto& mixer = world.Emplace<engine::audio::Mixer>();
    // As in a headless game: plays are recorded, no samples made.
    auto backend = std::make_unique<engine::audio::HeadlessAudioBackend>(false);
    // Taken before the move, because the mixer owns the backend from then on.
    plays = backend.get();
    mixer.Open(std::move(backend));
    mixer.SetTimeSource([&world] { return engine::Time::Of(world).Elapsed(); });
    engine::ads::AdConfig adConfig;
    // The parameter hides the member of the same name, which is why the member is written as
    // this->ads below.
    adConfig.watchMode = ads;
    this->ads = &world.Emplace<engine::ads::LocalAdServices>(engine::Preferences::Of(world), adConfig);
    engine::InputSystem::Attach(world);
    engine::ui::UiSystem::Attach(world);
    engine::TweenManager::Attach(world);
    engine::AnimatorSystem::Attach(world);
    engine::SceneManager::Of(world).ClearRegistry();
    engine::SceneManager::Of(world);
    this->ads->network.Attach(world);
    RegisterGameScenes(world);
    ASSERT_TRUE(engine::SceneManager::Of(world).LoadSceneNow("Loading"));
    // Waits at most 30 s, or 1800 frames, for the level. Running out of time is not noticed in the
    // loop but by the scene check after it.
    for (int i = 0; i < 60 * 30 && engine::SceneManager::Of(world).ActiveScene() != "Main"; ++i) {
      Step();
      if (engine::SceneManager::Of(world).ActiveScene() == "Loading") {
        ASSERT_TRUE(Music().empty()) << "the loading screen is silent";
      }
    }
    ASSERT_EQ(engine::SceneManager::Of(world).ActiveScene(), "Main");
    Step(10);
  }

  // Frames as the game runs them headless: the mixer moves on with each.
  void Step(int frames = 1) {
    // The harness step does not move the mixer, so it is advanced by hand by the same sixtieth of
    // a second. Calling h.Step directly would leave the fades standing still.
    for (int i = 0; i < frames; ++i) {
      h.Step();
      Mixer().Advance(1.0 / 60);
    }
  }

  // The next level, as a claim on the end screen starts it.
  void NextLevel(int level) {
    GameManager::Instance(*h.world)->GetUserData().gameIndex = level;
    int loaded = 0;
    // The subscription must stay in scope while the frames run. The count also shows that the
    // scene loaded exactly once, not twice.
    auto sub = engine::SceneManager::OnSceneLoaded(*h.world).Subscribe([&](const std::string&) { ++loaded; });
    engine::SceneManager::Of(*h.world).ReloadActive();
    for (int i = 0; i < 60 * 10 && !loaded; ++i) Step();
    ASSERT_EQ(loaded, 1);
    Step(10);
  }

  // Keeps only the music player's plays and leaves out clicks and other sounds. The list is a
  // record of starts, so its size tells how often a loop was begun, while ActiveVoices tells what
  // sounds now.
  std::vector<PlayRecord> Music() const {
    std::vector<PlayRecord> out;
    for (const PlayRecord& p : plays->Plays())
      if (p.source == MusicPlayer::kSource) out.push_back(p);
    return out;
  }
  engine::audio::Mixer& Mixer() const { return h.world->Get<engine::audio::Mixer>(); }

  scenetest::MainSceneHarness h;
  const engine::audio::HeadlessAudioBackend* plays = nullptr;
  engine::ads::LocalAdServices* ads = nullptr;
};

TEST_F(MusicTest, EachMapStartsItsOwnLoopAtTheRunAndKeepsItOnTheBoard) {
  // A map lasts ten levels and there are five of them. Level 45 gives (45 - 1) / 10 = 4, the fifth
  // map, and level 51 gives 5, which wraps round to the first.
  const std::pair<int, const char*> cases[] = {
      {1, "MusicMeadow"}, {11, "MusicDesert"}, {21, "MusicSnow"}, {31, "MusicVolcano"}, {45, "MusicJungle"}, {51, "MusicMeadow"}};
  for (const auto& [level, key] : cases) {
    SCOPED_TRACE(level);
    Launch(level);
    ASSERT_NE(ZuboMasterManager::Instance(*h.world), nullptr);
    EXPECT_FALSE(ZuboMasterManager::Instance(*h.world)->isSuccessRun) << "heard from the run";
    auto music = Music();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0].key, key);
    EXPECT_TRUE(music[0].loop);
    EXPECT_FLOAT_EQ(music[0].volume, MusicPlayer::kVolume);
    h.SkipRun();
    Step(60 * 3);
    EXPECT_EQ(Music().size(), 1u) << "the board goes on with the run's loop";
    EXPECT_EQ(MusicPlayer::Of(*h.world).Playing(), key);
    // Drops this level's world, so the next launch begins with nothing playing and an empty
    // record.
    TearDown();
  }
}

TEST_F(MusicTest, ANewMapFadesAcrossToItsLoopAndTheSameMapPlaysOn) {
  Launch(9);
  NextLevel(10);
  ASSERT_EQ(Music().size(), 1u) << "level 10 is still the meadow: no restart";
  NextLevel(11);
  auto music = Music();
  ASSERT_EQ(music.size(), 2u);
  EXPECT_EQ(music[1].key, "MusicDesert");
  // The meadow fades while the desert comes in; no cut.
  EXPECT_EQ(Mixer().ActiveVoices(), 2);
  // The whole fade and five frames more, so that rounding to whole frames cannot leave the old
  // loop still sounding.
  Step(int(60 * MusicPlayer::kFadeSeconds) + 5);
  EXPECT_EQ(Mixer().ActiveVoices(), 1);
}

TEST_F(MusicTest, TheSoundSwitchStopsTheMusicAndStartsItAgain) {
  Launch(12, /*soundOn=*/false);
  h.SkipRun();
  Step(60);
  EXPECT_TRUE(Music().empty()) << "sound off: not a bar of it";
  NextLevel(13);
  EXPECT_TRUE(Music().empty()) << "nor at the next level";
  h.SkipRun();
  Step(60);

  // Receives the reason when a press fails, for the test's message.
  std::string why;
  ASSERT_TRUE(engine::ui::UiBot::Press(*h.world, "HomeSettingBtn", &why)) << why;
  Step(60);
  ASSERT_TRUE(engine::ui::UiBot::Press(*h.world, "SoundSwitch", &why)) << why;
  Step(30);
  // This is the first start on record, since two levels have passed in silence. Level 13 lies on
  // the second map, hence the desert.
  auto music = Music();
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].key, "MusicDesert");
  EXPECT_EQ(Mixer().ActiveVoices(), 1);

  ASSERT_TRUE(engine::ui::UiBot::Press(*h.world, "SoundSwitch", &why)) << why;
  Step(60);
  // An empty key means that no loop is playing.
  EXPECT_EQ(MusicPlayer::Of(*h.world).Playing(), "");
  EXPECT_EQ(Mixer().ActiveVoices(), 0) << "switched off, it fades out";
  EXPECT_FALSE(GameManager::Instance(*h.world)->GetUserData().soundOn);
}

TEST_F(MusicTest, AFullScreenAdHushesTheMusicUntilItCloses) {
  // In this mode the ad stays up until the test closes it, so the time under it can be checked.
  Launch(3, true, engine::ads::AdWatchMode::Interactive);
  h.SkipRun();
  Step(60);
  ASSERT_EQ(Music().size(), 1u);
  int rewarded = 0;
  GameManager::Instance(*h.world)->ShowRewardAds([&] { ++rewarded; }, [] {}, "test");
  ASSERT_TRUE(ads->network.FullScreenUp());
  EXPECT_TRUE(Mixer().Paused());
  // Ten seconds pass under the ad. The pause has to last that long without the loop being dropped
  // or started anew.
  Step(60 * 10);
  EXPECT_TRUE(ads->network.CloseFullScreen());
  Step(10);
  EXPECT_EQ(rewarded, 1);
  EXPECT_FALSE(Mixer().Paused());
  EXPECT_EQ(Music().size(), 1u) << "the loop goes on where it was, not from its start";
  EXPECT_EQ(MusicPlayer::Of(*h.world).Playing(), "MusicMeadow");
}

}  // namespace
