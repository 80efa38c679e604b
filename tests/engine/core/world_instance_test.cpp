/*
 * Runs two worlds side by side to show that a WorldInstance holds one value per world. Plain reads
 * use the current world, which changes when a world is created or stepped, while In names the
 * world outright.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/core/WorldInstance.h"

namespace {

class Manager : public engine::Component {
 public:
  static inline engine::WorldInstance<Manager> Instance;
  void Awake() override { Instance = this; }
  void OnDestroy() override {
    // Without the comparison, destroying one Manager would clear another that had since taken its
    // place.
    if (Instance == this) Instance = nullptr;
  }
};

TEST(WorldInstance, EachWorldKeepsItsOwnAndADestroyedOneReadsAsNull) {
  engine::World a;
  Manager* inA = a.CreateObject("m")->AddComponent<Manager>();
  engine::World b;
  EXPECT_EQ(Manager::Instance, nullptr) << "a new world starts without one";
  Manager* inB = b.CreateObject("m")->AddComponent<Manager>();
  EXPECT_EQ(Manager::Instance, inB);
  a.Step(1.0f / 60);
  EXPECT_EQ(Manager::Instance, inA) << "read in the world being stepped";
  EXPECT_EQ(Manager::Instance.In(b), inB);

  // Destroyed while the other world is current: its own OnDestroy clears nothing there, yet it reads null.
  b.DestroyImmediate(&inB->gameObject());
  EXPECT_EQ(Manager::Instance.In(b), nullptr);
  EXPECT_EQ(Manager::Instance.In(a), inA);
}

}  // namespace
