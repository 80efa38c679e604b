// The main scene rendered offscreen with a coin burst in flight; writes coin_burst.png to look at.
#include <gtest/gtest.h>

#include "OffscreenScene.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/tween/TweenManager.h"
#include "game/core/GameManager.h"
#include "game/scenes/MainScene.h"
#include "game/screens/GamePlayUIController.h"
#include "tests/game/scene/MainSceneHarness.h"

TEST(CoinBurstLook, CoinsFlyFromTheRewardToTheCounter) {
  scenetest::MainSceneHarness h;
  h.WriteProfile(2, {{"Hero_M_Lv2", 2, 2}, {"Hero_R_Lv1", 1, 1}});
  h.world = std::make_unique<engine::World>();
  OffscreenScene off;
  std::string why;
  if (!off.Open(*h.world, 540, 960, &why)) GTEST_SKIP() << "no offscreen GL: " << why;
  engine::TweenManager::Attach(*h.world);
  engine::AnimatorSystem::Attach(*h.world);
  h.world->CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
  BuildMainScene(*h.world);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(off.Frame(*h.world));

  // Gold pixels in the middle band of the screen, where no coin is drawn before the burst.
  auto gold = [&] {
    int n = 0;
    for (int y = 300; y < 700; ++y)
      for (int x = 0; x < off.Width(); ++x) {
        const uint8_t* p = off.At(x, y);
        n += p[0] > 220 && p[1] > 160 && p[1] < 215 && p[2] < 90;
      }
    return n;
  };
  const int before = gold();
  GamePlayUIController::Instance(*h.world)->AddCoins({270, 420}, 25, 2000);
  for (int i = 0; i < 66; ++i) ASSERT_TRUE(off.Frame(*h.world));
  off.WritePng(OffscreenScene::OutputDir() + "/coin_burst.png");
  EXPECT_GT(gold(), before + 2000) << "a cloud of coins is on its way";
  h.world.reset();
  off.Close();
}
