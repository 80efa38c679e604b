/*
 * Checks scene loading and the lookup of objects by name. Scenes are registered as builder
 * functions that fill the world, so the tests count or flag builder runs to see when a load really
 * happens. Reloads and asynchronous loads are carried out by stepping the world, whereas
 * LoadSceneNow has its result ready on return. The name lookup is compared with a plain walk over
 * the objects after each change.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

using namespace engine;

TEST(SceneTest, ReloadKeepsKeptObjectsAndRebuildsTheRest) {
  World world;
  SceneManager::Of(world).ClearRegistry();
  SceneManager::Of(world);
  int builds = 0;
  SceneManager::Of(world).Register("Main", [&] {
    ++builds;
    world.CreateObject("Board");
  });
  GameObject* manager = world.CreateObject("GameManager");
  // Marks the manager as kept, so the reload must leave this very object in place, not an equal
  // one.
  world.DontDestroyOnLoad(manager);
  ASSERT_TRUE(SceneManager::Of(world).LoadSceneNow("Main"));
  Ref<GameObject> firstBoard = world.Find("Board");
  ASSERT_TRUE(firstBoard);
  SceneManager::Of(world).ReloadActive();
  world.Step(1.0f / 60);
  // One build from the direct load and one from the reload.
  EXPECT_EQ(builds, 2);
  EXPECT_FALSE(firstBoard) << "the old scene's objects are gone";
  EXPECT_NE(world.Find("Board"), nullptr);
  EXPECT_EQ(world.Find("GameManager"), manager);
}

TEST(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
  World world;
  SceneManager::Of(world).ClearRegistry();
  SceneManager::Of(world);
  bool built = false;
  SceneManager::Of(world).Register("Loading", [] {});
  SceneManager::Of(world).Register("Main", [&] { built = true; });
  auto op = SceneManager::Of(world).LoadSceneAsync("Main");
  // Set before the first step, so the load has no chance to activate the scene. Ten steps then
  // leave it waiting at 0.9 with the builder not yet run.
  op->SetAllowSceneActivation(false);
  for (int i = 0; i < 10; ++i) world.Step(1.0f / 60);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FALSE(built);
  op->SetAllowSceneActivation(true);
  world.Step(1.0f / 60);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(built);
  EXPECT_EQ(SceneManager::Of(world).ActiveScene(), "Main");
}

// Find keeps the answer a walk of the objects gives: the first active one of that name in the world's order,
// through renames, deactivation and removals that move the last object into the hole.
TEST(SceneTest, FindByNameFollowsRenamesRemovalsAndTheWorldsOrder) {
  World world;
  GameObject* a = world.CreateObject("Btn");
  GameObject* b = world.CreateObject("Other");
  GameObject* c = world.CreateObject("Btn");
  auto walk = [&](const std::string& name) -> GameObject* {
    for (auto& o : world.Objects())
      if (o->ActiveInHierarchy() && !o->IsDestroying() && o->Name() == name) return o.get();
    return nullptr;
  };
  auto same = [&] {
    // None matches no object, so the comparison covers the null answer as well.
    for (const char* n : {"Btn", "Other", "Renamed", "None"}) EXPECT_EQ(world.Find(n), walk(n)) << n;
  };
  same();
  EXPECT_EQ(world.Find("Btn"), a);
  a->SetActive(false);
  same();
  EXPECT_EQ(world.Find("Btn"), c);
  // The order is a, b, c: with a inactive and b renamed, b now comes before c as the first active
  // Btn.
  b->SetName("Btn");
  same();
  c->SetName("Renamed");
  same();
  // Counts a and b, since Named includes inactive objects, unlike Find.
  EXPECT_EQ(world.Named("Btn").size(), 2u);
  world.Destroy(a);
  world.Step(1.0f / 60);  // the last object moves into a's place
  same();
  EXPECT_EQ(world.Find("Renamed"), c);
  EXPECT_TRUE(world.Named("None").empty());
}
