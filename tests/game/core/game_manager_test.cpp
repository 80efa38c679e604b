/*
 * Exercises GameManager and the profile, preference and delay code around it by stepping engine
 * worlds in fixed frames of 1/60 s. The fakes take the place of the ad and remote config services;
 * those with a start-up delay compare it with game time, read through startUpClock while StartUp
 * runs. Fixture tests keep their files in a directory that lasts for one test, so a second world
 * in the same test meets what the first one saved. Outside StartUp the tests build their own world
 * and drive the manager directly, sometimes by setting its fields.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/ActionHelper.h"
#include "game/core/AdServices.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/core/GameUtils.h"
#include "game/core/RecordingBoardLayout.h"
#include "game/core/SplashCanvasController.h"

namespace {

// The game time of the start-up being run.
const engine::Time* startUpClock = nullptr;
// Gives 0 outside StartUp, so a fake whose threshold is left at 0 counts as ready there as well as
// from the first frame of a run.
double StartUpTime() { return startUpClock ? startUpClock->Elapsed() : 0; }

// Readiness is a comparison and not an event: with readyAt at 4.0 the answer is false at 3.9 s of
// game time and true from 4.0 s on.
struct FakeRemote : IRemoteConfigSource {
  double readyAt = 0;
  bool IsRemoteDataReady() const override { return StartUpTime() >= readyAt; }
};
struct FakeMediation : IMediationAds {
  double initAt = 0;
  bool IsInitialized() const override { return StartUpTime() >= initAt; }
  bool IsInterstitialReady() const override { return true; }
  bool IsRewardedReady() const override { return rewardedReady; }
  bool IsShowingNormalAd() const override { return false; }
  bool ShowInterstitial(const std::string&) override {
    ++interstitials;
    return true;
  }
  // Runs the success callback before returning and ignores the second one, so a test can check the
  // reward on its next line without stepping the world.
  void ShowRewardedAd(std::function<void()> ok, std::function<void()>, const std::string& p) override {
    placements.push_back(p);
    if (ok) ok();
  }
  bool rewardedReady = true;
  int interstitials = 0;
  std::vector<std::string> placements;
};
struct FakeAppOpen : IAppOpenAds {
  bool IsAdAvailable() const override { return true; }
  void ShowAd() override { ++shown; }
  int shown = 0;
};

class GameManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's files.
    // Removing the directory first drops what an earlier process with the same id may have left.
    dir = std::filesystem::temp_directory_path() / ("mr_gm_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Both setters get the same directory, because files written elsewhere would outlast TearDown
    // and leak into the next test.
    engine::Paths::SetPersistentDataPath(dir.string());
    GameUtility::SetPersistentDataPath(dir.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // Runs one start-up until "Main" is active; returns the game time it took.
  double StartUp(int maxFrames = 60 * 40) {
    // The world is new on each call, while the directory, services and fills carry over, so two
    // calls in one test behave like two launches of the same install.
    engine::World world;
    engine::Preferences::Of(world).Load();
    // The fakes hold no world, so this pointer is how they learn the time. It is cleared before
    // the return because the clock belongs to this local world.
    startUpClock = &engine::Time::Of(world);
    AdServices::Of(world) = services;
    engine::SceneManager::Of(world).ClearRegistry();
    engine::SceneManager::Of(world);
    engine::SceneManager::Of(world).Register("Loading", [] {});
    engine::SceneManager::Of(world).Register("Main", [&world] { world.CreateObject("MainMarker"); });
    engine::SceneManager::Of(world).LoadSceneNow("Loading");
    auto* barObject = world.CreateObject("LoadingCanvas");
    auto* bar = barObject->AddComponent<SplashCanvasController>();
    bar->setFill = [this](float v) { fills.push_back(v); };
    world.CreateObject("GameManager")->AddComponent<GameManager>();
    double start = engine::Time::Of(world).Elapsed();
    // Stays -1 if Main is not active after maxFrames, by default 2400 frames or about 40 s, which
    // a caller's check for a result above 0 then catches.
    double took = -1;
    for (int i = 0; i < maxFrames; ++i) {
      world.Step(1.0f / 60);
      if (engine::SceneManager::Of(world).ActiveScene() == "Main") {
        EXPECT_NE(world.Find("GameManager"), nullptr) << "the manager survives the scene change";
        EXPECT_EQ(world.Find("LoadingCanvas"), nullptr);
        took = engine::Time::Of(world).Elapsed() - start;
        break;
      }
    }
    startUpClock = nullptr;
    return took;
  }

  std::filesystem::path dir;
  std::vector<float> fills;
  AdServices services;  // what each start-up's world is given
};

}  // namespace

TEST(GameManagerCoins, AddCoinRoundsHalfToEven) {
  engine::World world;
  auto* gm = world.CreateObject("gm")->AddComponent<GameManager>();
  struct Case {
    double add;
    double gained;
  };
  // 2.5 and 3.5 lie halfway and go to the even neighbours 2 and 4, and -0.5 goes to 0, while 0.49
  // and 10.6 take the nearest whole number. Differences are compared because the balance carries
  // over from case to case.
  for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-0.5, 0}, Case{0.49, 0}, Case{10.6, 11}}) {
    double before = gm->PlayerMoney();
    gm->AddCoin(c.add);
    EXPECT_EQ(gm->PlayerMoney() - before, c.gained) << c.add;
  }
  double seen = 0;
  auto sub = GameManager::OnMoneyChange(world).Subscribe([&](double v) { seen = v; });
  gm->AddCoin(-1000);
  EXPECT_LT(gm->PlayerMoney(), 0) << "negative money is left in place";
  EXPECT_EQ(seen, gm->PlayerMoney());
}

TEST_F(GameManagerTest, StartUpWithoutServicesFillsTheBarThenActivatesMain) {
  double took = StartUp();
  ASSERT_GT(took, 0) << "Main never activated";
  EXPECT_LT(took, 3.0);
  ASSERT_FALSE(fills.empty());
  EXPECT_FLOAT_EQ(fills.back(), 1.0f) << "Main activates only after the bar has filled";
  engine::Preferences kept;  // the first start is noted on disk
  kept.Load();
  EXPECT_EQ(kept.GetInt("FirstOpenApp", 1), 0);
}

TEST_F(GameManagerTest, SlowServicesAreWaitedForUpToTheirLimits) {
  FakeRemote remote;
  FakeMediation mediation;
  services.remoteConfig = &remote;
  services.mediation = &mediation;
  remote.readyAt = 4.0;
  mediation.initAt = 1e9;  // never: capped at 5 s
  double took = StartUp();
  // The two waits run one after the other: 4 s until the remote data is ready, then the 5 s cap on
  // mediation, so more than 9 s in all. Side by side they would end after about 5 s. The 2.5 s on
  // top leave room for the rest of the start-up.
  EXPECT_GT(took, 4.0 + 5.0);
  EXPECT_LT(took, 4.0 + 5.0 + 2.5);
  remote.readyAt = 1e9;  // never: capped at 15 s
  mediation.initAt = 0;
  took = StartUp();
  EXPECT_GT(took, 15.0);
  EXPECT_LT(took, 17.5);
}

TEST_F(GameManagerTest, AppOpenAdIsShownFromTheSecondStartOnly) {
  FakeAppOpen appOpen;
  services.appOpen = &appOpen;
  // The fake reports an ad as available in both runs, so the 0 after the first comes from the
  // start-up's own rule. The second run finds the first-start mark on disk, because both share the
  // test directory.
  ASSERT_GT(StartUp(), 0);
  EXPECT_EQ(appOpen.shown, 0);
  ASSERT_GT(StartUp(), 0);
  EXPECT_EQ(appOpen.shown, 1);
}

TEST_F(GameManagerTest, InterstitialPacingAndRewardedFacade) {
  engine::World world;
  auto* gm = world.CreateObject("gm")->AddComponent<GameManager>();
  FakeMediation mediation;
  AdServices::Of(world).mediation = &mediation;
  EXPECT_TRUE(gm->ShowInterAds("")) << "the first interstitial is not held back";
  // Set by hand, since this world is not stepped. The limit is inclusive: 24.9 is refused and 25.0
  // is shown.
  gm->timerCounter = 24.9f;
  EXPECT_FALSE(gm->ShowInterAds(""));
  gm->timerCounter = 25.0f;
  EXPECT_TRUE(gm->ShowInterAds(""));
  // Three calls but two shows, so the refused one did not reach the mediation layer.
  EXPECT_EQ(mediation.interstitials, 2);
  int rewards = 0;
  mediation.rewardedReady = false;
  gm->ShowRewardAds([&] { ++rewards; }, nullptr, "OnBuyHero");
  EXPECT_EQ(rewards, 0) << "not ready: nothing happens";
  mediation.rewardedReady = true;
  gm->ShowRewardAds([&] { ++rewards; }, nullptr, "OnBuyHero");
  EXPECT_EQ(rewards, 1);
  // The call made while no ad was ready left no entry, so the manager asks for readiness before it
  // passes the placement on.
  EXPECT_EQ(mediation.placements, (std::vector<std::string>{"OnBuyHero"}));
}

// After each interstitial notice the retry's own interstitial is held back for 25 s of game time.
TEST_F(GameManagerTest, AnInterstitialNoticeHoldsTheRetrysBackFor25SecondsOfGameTime) {
  engine::World world;
  engine::SceneManager::Of(world).ClearRegistry();
  engine::SceneManager::Of(world);
  engine::SceneManager::Of(world).Register("Main", [] {});
  auto* gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
  auto seconds = [&](double s) {
    // Adding 0.5 before the cast rounds to the nearest frame, so 12.3 s gives 738 steps even if
    // the product comes out slightly low.
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) world.Step(1.0f / 60);
  };
  seconds(0.1);
  engine::Time::Of(world).SetTimeScale(2);
  ASSERT_TRUE(gm->canShowInterAds);
  gm->DelayNextInterAds();
  EXPECT_FALSE(gm->canShowInterAds);
  seconds(5);  // 10 s of game time
  gm->DelayNextInterAds();
  // At double speed this makes 24.6 s since the second notice, just short of 25, though already
  // 34.6 s since the first. The 0.4 s below brings the count to 25.4 s.
  seconds(12.3);
  EXPECT_FALSE(gm->canShowInterAds) << "the second notice started the 25 s again";
  seconds(0.4);
  EXPECT_TRUE(gm->canShowInterAds);
  engine::Time::Of(world).SetTimeScale(1);
}

TEST_F(GameManagerTest, QuitSavesTheProfileAndResetKeepsLastResult) {
  {
    engine::World world;
    auto* gm = world.CreateObject("gm")->AddComponent<GameManager>();
    gm->AddCoin(50);
    gm->lastGameIsLose = true;
    gm->MatchStarted();
    gm->ResetData();
    EXPECT_FALSE(gm->isStarted);
    EXPECT_TRUE(gm->lastGameIsLose);
    world.SendApplicationQuit();
  }
  // The world has ended by now, so the amount comes from the file written on quit: the 200 of a
  // new profile plus the 50 added.
  EXPECT_EQ(GameUtility::LoadPlayerData().playerMoney, 250);
}

TEST_F(GameManagerTest, AnUnchangedProfileIsNotRewritten) {
  UserData d;
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  const auto file = dir / "player.quillon";
  const auto firstWrite = std::filesystem::last_write_time(file);
  // With the backup gone, its return would be a second sign of a write, in case two writes fall
  // within the same file timestamp.
  std::filesystem::remove(dir / "player.quillon.bak");
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  EXPECT_EQ(std::filesystem::last_write_time(file), firstWrite);
  EXPECT_FALSE(std::filesystem::exists(dir / "player.quillon.bak")) << "nothing was written";
  d.playerMoney = 999;
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  EXPECT_EQ(GameUtility::LoadPlayerData().playerMoney, 999);
  // The data equals the last save, so comparing with remembered content alone would skip this
  // write; the absence of the file has to count too.
  std::filesystem::remove(file);
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  EXPECT_TRUE(std::filesystem::exists(file)) << "a missing file is written again";
}

TEST_F(GameManagerTest, AFailingSaveTellsThePlayerOncePerRunAndLaterSavesRetry) {
  const auto blocked = dir / "blocked";
  { std::ofstream(blocked) << "a file where the data folder should be"; }
  // With a plain file in the folder's place, nothing can be created beneath it, and the system's
  // reason ends up in the notice. Unlike permission bits, this also stops a test run as root.
  GameUtility::SetPersistentDataPath(blocked.string());
  std::vector<std::string> notices;
  engine::World world;
  auto sub = GameManager::OnNotice(world).Subscribe([&](const std::string& t) { notices.push_back(t); });
  auto* gm = world.CreateObject("gm")->AddComponent<GameManager>();
  EXPECT_FALSE(gm->SaveProfile());
  gm->AddCoin(5);
  EXPECT_FALSE(gm->SaveProfile());
  EXPECT_EQ(notices, (std::vector<std::string>{"Progress can't be saved: Not a directory"}));
  std::filesystem::remove(blocked);
  std::filesystem::create_directory(blocked);
  EXPECT_TRUE(gm->SaveProfile());
  EXPECT_EQ(notices.size(), 1u);
}

// Both shared delayed calls wait scaled game time and end quietly with their owner.
struct DelayOwner : engine::Component {};

TEST(DelayedCalls, WaitScaledSecondsThenCallAndEndWithTheOwner) {
  engine::World world;
  auto* owner = world.CreateObject("owner")->AddComponent<DelayOwner>();
  int action = 0, function = 0, orphan = 0;
  ActionHelper::StartAction(*owner, [&] { ++action; }, 0.5f);
  ActionHelper::StartAction(*owner, nullptr, 0.1f);  // no action set: nothing to call
  GameUtils::ExcuteFunction(*owner, [&] { ++function; }, 1.0f);
  auto* gone = world.CreateObject("gone")->AddComponent<DelayOwner>();
  GameUtils::ExcuteFunction(*gone, [&] { ++orphan; }, 0.2f);
  // Destroyed before the first step with 0.2 s still to wait. The 121 frames below last long
  // enough for the call to come due if it outlived its owner.
  world.Destroy(&gone->gameObject());
  engine::Time::Of(world).SetTimeScale(0.5f);
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);  // 0.5 s of game time
  EXPECT_EQ(action, 1);
  EXPECT_EQ(function, 0);
  // At half speed the total of 121 frames comes to about 1.008 s of game time; the frame beyond
  // 120 absorbs float rounding.
  for (int i = 0; i < 61; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(function, 1);
  EXPECT_EQ(orphan, 0);
  engine::Time::Of(world).SetTimeScale(1.0f);
}

// A layout array that was null stays null when the layout saved is empty.
TEST_F(GameManagerTest, AnEmptyLayoutKeepsANullArrayNull) {
  engine::World world;
  auto* gm = world.CreateObject("gm")->AddComponent<GameManager>();
  gm->GetUserData().monsterNames.reset();
  gm->GetUserData().monster_XBoard.reset();
  // The contrast to the two null arrays: one that holds a value becomes an empty array and not
  // null.
  gm->GetUserData().monster_YBoard = std::vector<int32_t>{4};
  GameServices::Of(world).Use<RecordingBoardLayout>();  // up, with no monsters
  gm->SaveMonsterChess();
  EXPECT_FALSE(gm->GetUserData().monsterNames.has_value());
  EXPECT_FALSE(gm->GetUserData().monster_XBoard.has_value());
  EXPECT_EQ(gm->GetUserData().monster_YBoard, std::vector<int32_t>{});
  EXPECT_FALSE(GameUtility::LoadPlayerData().monsterNames.has_value());
}
