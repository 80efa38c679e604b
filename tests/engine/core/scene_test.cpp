/*
 * Registers scene builders with SceneManager, attaches it to a World and checks what reloading and
 * asynchronous loading do. The registry and the attachment are static, so each test clears the
 * first at its start and detaches before its world goes.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

TEST(SceneTest, ReloadKeepsKeptObjectsAndRebuildsTheRest) {
  World world;
  SceneManager::ClearRegistry();
  SceneManager::Attach(world);
  int builds = 0;
  SceneManager::Register("Main", [&] {
    ++builds;
    world.CreateObject("Board");
  });
  GameObject* manager = world.CreateObject("GameManager");
  world.DontDestroyOnLoad(manager);
  ASSERT_TRUE(SceneManager::LoadSceneNow("Main"));
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> firstBoard = world.Find("Board");
  ASSERT_TRUE(firstBoard);
  SceneManager::ReloadActive();
  world.Step(1.0f / 60);
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(firstBoard) << "the old scene's objects are gone";
  EXPECT_NE(world.Find("Board"), nullptr);
  EXPECT_EQ(world.Find("GameManager"), manager);
  SceneManager::Detach();
}

TEST(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  World world;
  SceneManager::ClearRegistry();
  SceneManager::Attach(world);
  bool built = false;
  SceneManager::Register("Loading", [] {});
  SceneManager::Register("Main", [&] { built = true; });
  auto op = SceneManager::LoadSceneAsync("Main");
  // While activation is forbidden, ten steps leave progress at 0.9 and the builder uncalled;
  // allowing it finishes the load in one step.
  op->SetAllowSceneActivation(false);
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FALSE(built);
  op->SetAllowSceneActivation(true);
  world.Step(1.0f / 60);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(built);
  EXPECT_EQ(SceneManager::ActiveScene(), "Main");
  SceneManager::Detach();
}
