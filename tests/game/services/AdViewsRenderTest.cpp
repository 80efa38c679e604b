// The ads as a player sees them, rendered offscreen over the real scenes; writes PNGs to look at.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/scenes/AdCanvas.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdsController.h"
#include "tests/game/art/OffscreenScene.h"
#include "tests/game/scene/MainSceneHarness.h"

TEST(AdViewsRenderTest, RewardedCardCountsDownOverTheLevelAndPaysAtItsEnd) {
  engine::ads::AdConfig cfg;
  cfg.watchMode = engine::ads::AdWatchMode::Watch;
  cfg.rewardedSeconds = 3;  // short, to keep the rendered frames few
  engine::ads::LocalAdServices ads(cfg);
  scenetest::MainSceneHarness h;
  h.world = std::make_unique<engine::World>();
  engine::World& world = *h.world;
  OffscreenScene off;
  std::string why;
  if (!off.Open(world, 540, 960, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
  engine::InputSystem::Attach(world);
  engine::ui::UiSystem::Attach(world);
  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Attach(world);
  ads.network.Attach(world);
  engine::ads::LocalAdServices::SetCurrent(&ads);
  RegisterGameScenes(world);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Loading"));
  for (int i = 0; i < 60 * 30 && engine::SceneManager::ActiveScene() != "Main"; ++i) off.Frame(world);
  ASSERT_EQ(engine::SceneManager::ActiveScene(), "Main");
  for (int i = 0; i < 20; ++i) off.Frame(world);

  // The request the doubled claim makes.
  int paid = 0;
  GameManager::Instance->ShowRewardAds([&] { ++paid; }, nullptr, "OnGiveRewardEndGame");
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
  const uint8_t* mid = off.At(270, 600);
  EXPECT_GT(mid[0], 200);
  EXPECT_GT(mid[1], 190);
  EXPECT_EQ(paid, 0);
  for (int i = 0; i < 60 * 2 + 10; ++i) off.Frame(world);
  EXPECT_EQ(paid, 1) << "watched to its end";
  EXPECT_FALSE(ads.network.FullScreenUp());

  engine::SceneManager::Detach();
  h.world.reset();
  ads.network.Detach();
  engine::ads::LocalAdServices::SetCurrent(nullptr);
}
