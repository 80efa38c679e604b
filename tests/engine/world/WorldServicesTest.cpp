/*
 * Checks that a world owns its services and systems: they are found by type, replaced, run by
 * phase and dropped with the world. The lifetime test records destructor calls in a shared log, so
 * their order can be compared as text. The last test steps two worlds in turn and expects tweens,
 * physics, navigation and clocks to stay apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// A power of two, so frame times add up without rounding: 16 frames are exactly 0.25 s.
constexpr float kFrame = 1.0f / 64;

// Must point at a live log whenever a First, Second or Leaver is destroyed, as they write through
// it unchecked.
std::vector<std::string>* gLog = nullptr;

struct First {
  ~First() { gLog->push_back("first"); }
};
struct Second {
  explicit Second(int v) : value(v) {}
  ~Second() { gLog->push_back("second " + std::to_string(value)); }
  int value;
};

// Reaches a service while its object is being destroyed with the world.
class Leaver : public Component {
 public:
  void OnDestroy() override { gLog->push_back(gameObject().world().Find<First>() ? "object, first alive" : "object"); }
};

TEST(WorldServices, FoundByTypeReplacedByEmplaceAndDroppedAfterObjectsInReverseOrder) {
  std::vector<std::string> log;
  gLog = &log;
  {
    World world;
    EXPECT_EQ(world.Find<First>(), nullptr);
    world.Emplace<First>();
    world.Emplace<Second>(1);
    world.Emplace<Second>(2);  // replaces the first Second at once
    EXPECT_EQ(log, (std::vector<std::string>{"second 1"}));
    EXPECT_EQ(world.Get<Second>().value, 2);
    world.CreateObject("leaver")->AddComponent<Leaver>();
    // Drops the "second 1" entry, so the final comparison sees only what the world's end writes.
    log.clear();
  }
  EXPECT_EQ(log, (std::vector<std::string>{"object, first alive", "second 2", "first"}));
  gLog = nullptr;
}

TEST(WorldServices, ASystemRunsWhileItsHandleLives) {
  World world;
  int runs = 0;
  SystemHandle h = world.AddSystem(FramePhase::Tweens, [&] { ++runs; });
  world.Step(kFrame);
  // Moving the handle passes the system on: it still runs in the second step, while the old handle
  // is inactive. The third step comes after Reset, which leaves two runs.
  SystemHandle moved = std::move(h);
  world.Step(kFrame);
  EXPECT_FALSE(h.Active());
  moved.Reset();
  world.Step(kFrame);
  EXPECT_EQ(runs, 2);
}

TEST(WorldServices, NoHiddenObjectsForPhysicsOrNavigation) {
  World world;
  PhysicsWorld::Attach(world);
  NavMesh::Attach(world);
  EXPECT_TRUE(world.Roots().empty());
  EXPECT_EQ(PhysicsWorld::Find(world), world.Find<PhysicsWorld>());
}

// Two worlds alive at once, each stepped in turn, keep their own tweens, bodies and agents.
TEST(WorldServices, TwoWorldsNeverTouchEachOther) {
  World a;
  World b;
  World* worlds[2] = {&a, &b};
  float value[2] = {0, 0};
  Rigidbody* body[2];
  NavMeshAgent* agent[2];
  for (int i = 0; i < 2; ++i) {
    World& w = *worlds[i];
    TweenManager::Attach(w);
    GameObject* floor = w.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<NavMeshSource>()->SetBox({}, {40, 1, 40});
    ASSERT_TRUE(NavMesh::Attach(w).BuildFromSources());
    GameObject* ball = w.CreateObject("ball");
    ball->transform().SetPosition({0, 10, 0});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    body[i] = ball->AddComponent<Rigidbody>();
    GameObject* walker = w.CreateObject("walker");
    agent[i] = walker->AddComponent<NavMeshAgent>();
  }
  // Only world a gets a tween, a falling body and a destination; world b has no gravity.
  a.Step(kFrame);
  float* target = &value[0];
  // Linear from 0 to 1 in 0.5 s, so 16 frames (0.25 s) give 0.5. Were the tween also ticked by
  // world b, it would already be at 1.
  Tween::To(a, [target] { return *target; }, [target](float v) { *target = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  ASSERT_TRUE(agent[0]->SetDestination({8, 0, 0}));
  // Set before world b's first step, so its ball has had no time to fall and must still be at 10
  // in the end.
  Physics::SetGravity(b, {0, 0, 0});
  auto both = [&](int frames) {
    for (int f = 0; f < frames; ++f) {
      a.Step(kFrame);
      b.Step(kFrame);
    }
  };
  both(16);
  EXPECT_NEAR(value[0], 0.5f, 1e-4f);  // ticked by its own world only
  both(48);
  EXPECT_FLOAT_EQ(value[0], 1.0f);
  EXPECT_GT(agent[0]->transform().Position().x, 1.0f);
  EXPECT_LT(body[0]->transform().Position().y, 6.0f);
  EXPECT_NEAR(agent[1]->transform().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(body[1]->transform().Position().y, 10.0f, 1e-3f);
  EXPECT_EQ(Time::Of(a).FrameCount(), Time::Of(b).FrameCount() + 1) << "each world keeps its own clock";
  EXPECT_NE(a.Find<PhysicsWorld>(), b.Find<PhysicsWorld>());
  // The ball's sphere is the one collider in each world; the floor carries only a navigation
  // source.
  EXPECT_EQ(a.Find<PhysicsWorld>()->ColliderCount(), 1);
  EXPECT_EQ(b.Find<PhysicsWorld>()->ColliderCount(), 1);
}

}  // namespace
