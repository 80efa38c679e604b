// The ads as a player sees them, rendered offscreen over the real scenes; writes PNGs to look at.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/Preferences.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/scenes/AdCanvas.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "engine/ui/Button.h"
#include "game/services/AdsController.h"
#include "tests/game/art/OffscreenScene.h"
#include "tests/game/scene/MainSceneHarness.h"

namespace {
// Counts the history lines equal to the whole text; a line that merely contains it does not count.
int Count(const engine::ads::LocalAdNetwork& net, const std::string& line) {
  int n = 0;
  for (const auto& h : net.History()) n += h == line;
  return n;
}
}  // namespace

TEST(AdViewsRenderTest, TheDoubledClaimShowsARewardedCardThatCountsDownToItsReward) {
  engine::ads::AdConfig cfg;
  cfg.watchMode = engine::ads::AdWatchMode::Watch;
  cfg.rewardedSeconds = 3;  // short, to keep the rendered frames few
  scenetest::MainSceneHarness h;
  // The profile is saved before the world exists, so the scenes find it when they load; without it
  // the consent step would hold up the way to Main.
  UserData d = GameUtility::LoadPlayerData();  // a player past the consent and the tutorial
  d.isAgree = true;
  d.firstInGame = false;
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  h.world = std::make_unique<engine::World>();
  engine::World& world = *h.world;
  OffscreenScene off;
  std::string why;
  if (!off.Open(world, 360, 640, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
  engine::InputSystem::Attach(world);
  engine::ui::UiSystem::Attach(world);
  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  engine::SceneManager::Of(world).ClearRegistry();
  engine::SceneManager::Of(world);
  // The ad services are in the world before the scenes are registered and loaded, with the short
  // ad length from the configuration.
  auto& ads = world.Emplace<engine::ads::LocalAdServices>(engine::Preferences::Of(world), cfg);
  ads.network.Attach(world);
  RegisterGameScenes(world);
  ASSERT_TRUE(engine::SceneManager::Of(world).LoadSceneNow("Loading"));
  // Loading gets at most 1,800 frames, 30 s at 60 a second, and the loop ends as soon as Main is
  // active.
  for (int i = 0; i < 60 * 30 && engine::SceneManager::Of(world).ActiveScene() != "Main"; ++i) off.Frame(world);
  ASSERT_EQ(engine::SceneManager::Of(world).ActiveScene(), "Main");
  for (int i = 0; i < 20; ++i) off.Frame(world);

  // A won level: the win screen, then a press on its doubled claim.
  GameManager* gm = GameManager::Instance(*h.world);
  // No battle is fought: setting the result flags by hand is enough for EndGameUiOpen to bring up
  // the win screen.
  gm->matchEnd = gm->playerIsWinner = true;
  GameWinUIHandler* win = nullptr;
  for (auto& o : world.Objects())
    if (auto* w = o->GetComponent<GameWinUIHandler>()) win = w;
  ASSERT_NE(win, nullptr);
  ASSERT_NE(GamePlayUIController::Instance(*h.world), nullptr);
  GamePlayUIController::Instance(*h.world)->EndGameUiOpen();
  for (int i = 0; i < 150; ++i) off.Frame(world);
  ASSERT_TRUE(win->gameObject().ActiveInHierarchy());
  ASSERT_NE(win->claimx2Btn, nullptr);
  auto* x2 = win->claimx2Btn->gameObject().GetComponentInChildren<engine::ui::Button>(true);
  ASSERT_NE(x2, nullptr);
  // The balance is read before the press, so a payment made too early shows up as a difference.
  const double before = gm->PlayerMoney();
  x2->onClick.Raise();
  // One second of the 3 s ad is used up here, which is why the countdown reads 2 s below.
  for (int i = 0; i < 60; ++i) off.Frame(world);
  ASSERT_TRUE(ads.network.FullScreenUp());
  off.WritePng(OffscreenScene::OutputDir() + "/ad_rewarded_countdown.png");
  auto* canvas = world.FindObjectOfType<AdCanvas>();
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(canvas->FullScreenObject(), nullptr);
  auto* label = canvas->FullScreenObject()->transform().Find("Countdown");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->gameObject().GetComponent<engine::ui::Text>()->text, "Reward in 2 s");
  // The card's cream face fills the middle of the screen.
  const uint8_t* mid = off.At(180, 400);
  // The sample lies at the middle of the 360-pixel width; high red and green tell the light card
  // from a dark backdrop.
  EXPECT_GT(mid[0], 200);
  EXPECT_GT(mid[1], 190);
  EXPECT_EQ(gm->PlayerMoney(), before) << "nothing is paid while the ad plays";
  // These 130 frames and the 60 before make 190, about 3.17 s, just past the ad's 3 s, so it
  // closes without a press.
  for (int i = 0; i < 60 * 2 + 10; ++i) off.Frame(world);
  EXPECT_FALSE(ads.network.FullScreenUp());
  EXPECT_EQ(Count(ads.network, "rewarded reward granted"), 1) << "watched to its end";

  // The world goes first, while the offscreen target still exists; left to scope exit, the target,
  // declared later, would be destroyed before it.
  h.world.reset();
}
