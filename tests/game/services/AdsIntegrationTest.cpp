// The real local ad services behind the real loading and main scenes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/SceneManager.h"
#include "engine/core/Preferences.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/EventSystem.h"
#include "game/board/BuyUnitBtn.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/SecondNetworkManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "tests/game/scene/MainSceneHarness.h"

namespace {

// Compares whole history entries, so a line that merely contains the text adds nothing and callers
// must spell an entry in full.
int Count(const engine::ads::LocalAdNetwork& net, const std::string& line) {
  int n = 0;
  for (const auto& h : net.History()) n += h == line;
  return n;
}

// One launch of the game up to its level, over a new world's local ad services.
engine::ads::LocalAdServices& Launch(scenetest::MainSceneHarness& h, const engine::ads::AdConfig& cfg) {
  // A player who has given the privacy consent and is past the first level's tutorial.
  UserData d = GameUtility::LoadPlayerData();
  // Two fields change on the data just loaded, so whatever else the last launch saved carries
  // over. The save comes before the new world exists, so the scenes find consent already given.
  d.isAgree = true;
  d.firstInGame = false;
  EXPECT_TRUE(GameUtility::SavePlayerData(d));
  h.world = std::make_unique<engine::World>();
  engine::World& world = *h.world;
  engine::Preferences::Of(world).Load();  // as a launch does: what the last one kept
  // The world holds the services from here on, so the returned reference must not be used after
  // Close.
  auto& ads = world.Emplace<engine::ads::LocalAdServices>(engine::Preferences::Of(world), cfg);
  engine::InputSystem::Attach(world);
  engine::ui::UiSystem::Attach(world);
  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  // Emptied before RegisterGameScenes adds its scenes below; clearing afterwards would leave
  // LoadSceneNow nothing to load.
  engine::SceneManager::Of(world).ClearRegistry();
  engine::SceneManager::Of(world);
  ads.network.Attach(world);
  RegisterGameScenes(world);
  // EXPECT is used because gtest's ASSERT macros return without a value, which a function
  // returning a reference cannot do. A failed load therefore lets the test run on.
  EXPECT_TRUE(engine::SceneManager::Of(world).LoadSceneNow("Loading"));
  // At most 60 * 30 = 1800 steps, so a loading scene that never reaches Main ends in a failed
  // expectation instead of a hang.
  for (int i = 0; i < 60 * 30 && engine::SceneManager::Of(world).ActiveScene() != "Main"; ++i) h.Step();
  EXPECT_EQ(engine::SceneManager::Of(world).ActiveScene(), "Main");
  h.Step(10);
  return ads;
}

// Ends a launch by destroying its world. Call it before the next Launch, so that two worlds never
// exist side by side.
void Close(scenetest::MainSceneHarness& h) {
  h.world.reset();
}

// Instant mode lets ads run through without anyone pressing their buttons, which is why five steps
// are enough below for an ad to open and close.
engine::ads::AdConfig Headless() {
  engine::ads::AdConfig cfg;
  cfg.watchMode = engine::ads::AdWatchMode::Instant;
  return cfg;
}

}  // namespace

// Both launches go through the same harness, and the second loads the preferences the first one
// kept. That carried-over state separates the two app-open expectations: 0 openings in the first
// launch, 1 in the second, each counted in its own network's history.
TEST(AdsIntegrationTest, AdsLoadShowAndPayAcrossTwoLaunches) {
  scenetest::MainSceneHarness h;
  engine::ads::LocalAdServices& ads = Launch(h, Headless());
  AdsController* controller = AdsController::Instance(*h.world);
  ASSERT_NE(controller, nullptr);
  EXPECT_TRUE(controller->IsInitialized());
  EXPECT_TRUE(ads.mediation.ViewShown(controller->bannerAdUnitId)) << "the level start shows the mediation banner";
  EXPECT_EQ(Count(ads.network, "app_open opened"), 0) << "no app-open ad on the first launch";

  GameManager* gm = GameManager::Instance(*h.world);
  int paid = 0;
  ASSERT_TRUE(controller->IsRewardAdsReady());
  h.SkipRun();  // the buy buttons are on the start screen, which opens at the road's goal
  auto buttons = h.world->FindObjectsOfType<BuyUnitBtn>();
  ASSERT_EQ(buttons.size(), 2u);
  for (BuyUnitBtn* b : buttons) EXPECT_TRUE(b->rewardAdsReady) << "the buy buttons hear of the rewarded ad";
  // The counter is read straight after the call (0), five steps later (1) and after another 60
  // steps (still 1), so a payment that comes too early or twice would fail.
  gm->ShowRewardAds([&] { ++paid; }, nullptr, "OnGiveRewardEndGame");
  EXPECT_EQ(paid, 0) << "paid when the ad closes, not when it opens";
  h.Step(5);
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(Count(ads.network, "rewarded reward granted"), 1);
  h.Step(60);
  EXPECT_TRUE(controller->IsRewardAdsReady()) << "the next rewarded ad is loaded";
  EXPECT_EQ(paid, 1);

  h.Step(60 * 3);
  EXPECT_FALSE(controller->isShowingNormalAd);
  // Moves the game's ad timer on by hand, so that ShowInterAds accepts the request without the
  // test running all the frames in between.
  gm->timerCounter += 30;
  EXPECT_TRUE(gm->ShowInterAds(""));
  // Read with no step after ShowInterAds, so the freeze has to happen inside that call. Once the
  // ad is gone the scale need only differ from 0, as the exact speed does not matter here.
  EXPECT_EQ(engine::Time::Of(*h.world).TimeScale(), 0.0f) << "the game stands still under the ad";
  h.Step(5);
  EXPECT_NE(engine::Time::Of(*h.world).TimeScale(), 0.0f);
  EXPECT_EQ(Count(ads.network, "interstitial hidden"), 1);

  // The fight button swaps the mediation banner for a fresh collapsible one.
  ASSERT_NE(GamePlayUIController::Instance(*h.world)->gameStartUIHandler, nullptr);
  // Taken before the button is pressed because the launch may already have loaded collapsible
  // banners; the check below is on the increase of one, not on a total.
  const int collapsibleLoads = Count(ads.network, "collapsible banner loaded");
  GamePlayUIController::Instance(*h.world)->gameStartUIHandler->StartBtn();
  h.Step(40);
  EXPECT_FALSE(ads.mediation.ViewShown(controller->bannerAdUnitId));
  EXPECT_EQ(Count(ads.network, "collapsible banner loaded"), collapsibleLoads + 1);
  EXPECT_TRUE(SecondNetworkManager::Instance(*h.world)->IsBannerLoaded());
  Close(h);

  engine::ads::LocalAdServices& again = Launch(h, Headless());
  EXPECT_EQ(Count(again.network, "app_open opened"), 1) << "the second launch opens with an app-open ad";
  Close(h);
}

TEST(AdsIntegrationTest, WithoutAnyFillTheGameStillStartsAndRequestsChangeNothing) {
  // The variable is set just while ApplyEnvironment copies it into cfg and is removed at once, so
  // later tests in this process do not run offline.
  setenv("MR_OFFLINE", "1", 1);
  engine::ads::AdConfig cfg = Headless();
  cfg.ApplyEnvironment();
  unsetenv("MR_OFFLINE");
  scenetest::MainSceneHarness h;
  engine::ads::LocalAdServices& ads = Launch(h, cfg);
  ASSERT_NE(MatchManager::Instance(*h.world), nullptr);
  EXPECT_FALSE(h.Board().monstersInMatch.empty()) << "the level is there to play";
  GameManager* gm = GameManager::Instance(*h.world);
  // Kept for an exact comparison: a refused ad must leave the balance untouched, not merely close
  // to it.
  const double money = gm->PlayerMoney();
  int paid = 0;
  gm->ShowRewardAds([&] { ++paid; }, nullptr, "OnBuyHero");
  EXPECT_FALSE(gm->ShowInterAds(""));
  // The reward callback fires some frames after the request when an ad does show, so paid and the
  // balance are judged after 30 steps rather than at once.
  h.Step(30);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(gm->PlayerMoney(), money);
  EXPECT_FALSE(ads.network.FullScreenUp());
  for (BuyUnitBtn* b : h.world->FindObjectsOfType<BuyUnitBtn>()) EXPECT_FALSE(b->rewardAdsReady);
  EXPECT_NE(h.log.find("ads_reward_loaded_fail"), std::string::npos) << h.log;
  Close(h);
}

// The back key over a full-screen ad: nothing until its close shows, then it closes the ad as the close
// button would; the pause never opens beneath it.
TEST(AdsIntegrationTest, TheBackKeyClosesAnAdOnlyOnceItsCloseShows) {
  scenetest::MainSceneHarness h;
  engine::ads::AdConfig cfg;
  cfg.watchMode = engine::ads::AdWatchMode::Interactive;
  cfg.interstitialSeconds = 60;  // left alone, it stays up
  engine::ads::LocalAdServices& ads = Launch(h, cfg);
  h.SkipRun();
  h.Step(60 * 3);
  GameManager* gm = GameManager::Instance(*h.world);
  gm->timerCounter += 30;
  ASSERT_TRUE(gm->ShowInterAds(""));
  h.Step(5);
  ASSERT_TRUE(ads.network.FullScreenUp());
  // Press and release get a frame each. Without the release, the second call would find the key
  // still held and would not count as a new press.
  auto back = [&] {
    engine::Input::Of(*h.world).InjectKey(engine::Key::Escape, true);
    h.Step();
    engine::Input::Of(*h.world).InjectKey(engine::Key::Escape, false);
    h.Step();
  };
  UIScreen* pause = GamePlayUIController::Instance(*h.world)->playPauseUIHandler;
  back();
  EXPECT_TRUE(ads.network.FullScreenUp()) << "before its close shows";
  EXPECT_FALSE(pause->IsOpen());
  // Turns the close delay into frames at 60 a second and adds 10 as a margin. The steps since the
  // ad opened count as well, so the delay has surely passed.
  h.Step(static_cast<int>(cfg.closeDelay * 60) + 10);
  ASSERT_TRUE(ads.network.FullScreenProgress().closable);
  back();
  EXPECT_FALSE(ads.network.FullScreenUp());
  // Half a second more, so that a pause screen opened late by the key press that closed the ad
  // would still be caught.
  h.Step(30);
  EXPECT_FALSE(pause->IsOpen());
  Close(h);
}
