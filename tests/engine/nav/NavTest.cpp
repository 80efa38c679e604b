#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

float FlatDistance(Vec3 a, Vec3 b) { return Vec2::Distance({a.x, a.z}, {b.x, b.z}); }

class NavTest : public ::testing::Test {
 protected:
  void SetUp() override { Floor({0, -0.5f, 0}, {40, 1, 40}); }

  GameObject* Floor(Vec3 pos, Vec3 size) {
    GameObject* go = world.CreateObject("floor");
    go->transform().SetPosition(pos);
    go->AddComponent<NavMeshSource>()->SetBox({}, size);
    return go;
  }
  void Build() { ASSERT_TRUE(NavMesh::Attach(world).BuildFromSources()); }
  NavMeshAgent* Agent(Vec3 pos, float radius = 0.5f) {
    GameObject* go = world.CreateObject("agent");
    go->transform().SetPosition(pos);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->SetRadius(radius);
    return a;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }

  World world;
};

TEST_F(NavTest, AgentReachesAPointTwentyUnitsAwayAndStopsInsideItsStoppingDistance) {
  Build();
  NavMeshAgent* a = Agent({-10, 1.5f, 0});
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_NEAR(a->transform().Position().y, 0, 0.2f);  // snapped onto the floor
  a->SetStoppingDistance(2.5f);
  ASSERT_TRUE(a->SetDestination({10, 0, 0}));
  Frames(60);
  EXPECT_NEAR(a->Velocity().Length(), a->Speed(), 0.1f);
  EXPECT_GT(a->transform().Forward().x, 0.95f);  // turned along its motion
  EXPECT_NEAR(a->RemainingDistance(), FlatDistance(a->transform().Position(), {10, 0, 0}), 0.2f);
  Frames(600);
  float d = FlatDistance(a->transform().Position(), {10, 0, 0});
  EXPECT_LE(d, 2.5f);
  EXPECT_GT(d, 2.0f);  // braked near the stopping distance, not at the goal
  EXPECT_LT(a->Velocity().Length(), 0.05f);
  EXPECT_LE(a->RemainingDistance(), 2.5f);
}

TEST_F(NavTest, StoppedAgentHaltsAndResumes) {
  Build();
  NavMeshAgent* a = Agent({-10, 0, 0});
  a->SetDestination({10, 0, 0});
  Frames(60);
  a->SetIsStopped(true);
  Frames(60);
  Vec3 held = a->transform().Position();
  Frames(30);
  EXPECT_EQ(a->transform().Position(), held);
  a->SetIsStopped(false);
  Frames(600);
  EXPECT_LT(FlatDistance(a->transform().Position(), {10, 0, 0}), 0.3f);
}

TEST_F(NavTest, DisabledAgentDoesNothingUntilEnabled) {
  Build();
  NavMeshAgent* a = Agent({0, 3, 0});
  a->SetEnabled(false);
  a->transform().SetPosition({0, 3, 0});
  EXPECT_FALSE(a->SetDestination({5, 0, 0}));
  Frames(30);
  EXPECT_EQ(a->transform().Position(), (Vec3{0, 3, 0}));
  EXPECT_FALSE(a->IsOnNavMesh());
  a->SetEnabled(true);
  EXPECT_TRUE(a->IsOnNavMesh());
  EXPECT_NEAR(a->transform().Position().y, 0, 0.2f);
  EXPECT_TRUE(a->SetDestination({5, 0, 0}));
  Frames(300);
  EXPECT_LT(FlatDistance(a->transform().Position(), {5, 0, 0}), 0.3f);
  // Off the mesh there is nowhere to go.
  EXPECT_FALSE(a->SetDestination({100, 0, 100}));
}

struct Crossing {
  Vec3 fromA, toA, fromB, toB;
};

class CrossingTest : public NavTest, public ::testing::WithParamInterface<Crossing> {};

TEST_P(CrossingTest, CrossingAgentsNeverOverlap) {
  Build();
  const Crossing& c = GetParam();
  NavMeshAgent* a = Agent(c.fromA);
  NavMeshAgent* b = Agent(c.fromB);
  a->SetDestination(c.toA);
  b->SetDestination(c.toB);
  float closest = 1e9f;
  for (int i = 0; i < 900; ++i) {
    world.Step(kFrame);
    closest = std::min(closest, FlatDistance(a->transform().Position(), b->transform().Position()));
  }
  EXPECT_GE(closest, a->Radius() + b->Radius() - 0.05f);
  EXPECT_LT(FlatDistance(a->transform().Position(), c.toA), 0.5f);
  EXPECT_LT(FlatDistance(b->transform().Position(), c.toB), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Paths, CrossingTest,
                         ::testing::Values(Crossing{{-8, 0, 0}, {8, 0, 0}, {8, 0, 0.1f}, {-8, 0, 0.1f}},    // head on
                                           Crossing{{-8, 0, 0}, {8, 0, 0}, {0, 0, -8}, {0, 0, 8}}));  // across

TEST_F(NavTest, AgentOfRadiusZeroIsWalkedThrough) {
  Build();
  NavMeshAgent* body = Agent({0, 0, 0});
  body->SetRadius(0);  // as a unit's death does
  NavMeshAgent* walker = Agent({-6, 0, 0});
  walker->SetDestination({6, 0, 0});
  float closest = 1e9f, drift = 0;
  for (int i = 0; i < 600; ++i) {
    world.Step(kFrame);
    Vec3 p = walker->transform().Position();
    closest = std::min(closest, FlatDistance(p, body->transform().Position()));
    drift = std::max(drift, std::fabs(p.z));
  }
  EXPECT_LT(closest, 0.1f);
  EXPECT_LT(drift, 0.05f);
  EXPECT_LT(FlatDistance(body->transform().Position(), {0, 0, 0}), 1e-3f);  // not pushed aside either
  EXPECT_LT(FlatDistance(walker->transform().Position(), {6, 0, 0}), 0.3f);

  // Given its radius back, it blocks again.
  body->SetRadius(0.5f);
  walker->SetDestination({-6, 0, 0});
  closest = 1e9f;
  for (int i = 0; i < 600; ++i) {
    world.Step(kFrame);
    closest = std::min(closest, FlatDistance(walker->transform().Position(), body->transform().Position()));
  }
  EXPECT_GT(closest, 0.9f);
}

// Plans of a crowd where everyone stands are skipped until something touches it: a newcomer, a resumed walk.
TEST_F(NavTest, StandingCrowdWakesWhenTouched) {
  Build();
  NavMeshAgent* a = Agent({0, 0, 0}, 0);
  NavMeshAgent* b = Agent({3, 0, 0}, 0);
  for (NavMeshAgent* x : {a, b}) x->SetIsStopped(true);
  Frames(60);
  NavMeshAgent* c = Agent({0.01f, 0, 0}, 0);  // no destination: nothing asked of the crowd but its arrival
  Frames(60);
  EXPECT_GT(FlatDistance(a->transform().Position(), c->transform().Position()), 0.09f);  // pushed apart
  b->SetIsStopped(false);
  b->SetDestination({8, 0, 0});
  Frames(300);
  EXPECT_LT(FlatDistance(b->transform().Position(), {8, 0, 0}), 0.3f);
}

TEST_F(NavTest, MovingTheTransformPutsTheAgentThere) {
  Build();
  NavMeshAgent* a = Agent({0, 0, 0});
  a->transform().SetPosition({5, 0, 5});
  Frames(1);
  EXPECT_LT(FlatDistance(a->transform().Position(), {5, 0, 5}), 1e-3f);
  EXPECT_TRUE(a->Warp({-5, 0, 2}));
  EXPECT_LT(FlatDistance(a->transform().Position(), {-5, 0, 2}), 1e-3f);
}

TEST_F(NavTest, RebuildingForANewArenaKeepsAgentsAndDestinations) {
  GameObject* arena = world.CreateObject("arena");
  arena->transform().SetPosition({100, 0, 0});
  auto* surface = arena->AddComponent<NavMeshSurface>();
  GameObject* ground = world.CreateObject("ground", &arena->transform());
  ground->transform().SetLocalPosition({0, -0.5f, 0});
  ground->AddComponent<NavMeshSource>()->SetBox({}, {30, 1, 30});
  GameObject* rock = world.CreateObject("rock", &arena->transform());
  rock->transform().SetLocalPosition({0, 1, 0});
  rock->AddComponent<NavMeshSource>()->SetBox({}, {4, 2, 4});
  Frames(1);  // the surface builds when it starts, from its own children only
  NavMesh* nav = NavMesh::Find(world);
  ASSERT_TRUE(nav && nav->HasMesh());
  Vec3 p;
  EXPECT_FALSE(nav->SamplePosition({0, 0, 0}, 1, p));  // the first floor is not part of this arena
  std::vector<Vec3> corners;
  ASSERT_TRUE(nav->CalculatePath({94, 0, 0}, {106, 0, 0}, corners));
  EXPECT_GT(corners.size(), 2u);  // around the rock

  NavMeshAgent* a = Agent({94, 0, 0});
  a->SetDestination({106, 0, 0});
  Frames(60);
  // A new arena where the agent stands: the agent stays and carries on.
  rock->SetActive(false);
  ASSERT_TRUE(surface->BuildNavMesh());
  EXPECT_TRUE(a->IsOnNavMesh());
  Frames(600);
  EXPECT_LT(FlatDistance(a->transform().Position(), {106, 0, 0}), 0.3f);
}

// Plans come at a lower rate than frames, but a walking agent moves every frame and without jumps.
TEST_F(NavTest, WalkingAgentMovesEveryFrameBetweenPlans) {
  Build();
  for (float rate : {20.0f, 10.0f}) {
    NavMesh::Find(world)->SetPlanningRate(rate);
    NavMeshAgent* a = Agent({-12, 0, -5.0f + rate * 0.2f});
    a->SetDestination({12, 0, a->transform().Position().z});
    Frames(60);  // up to speed
    Vec3 last = a->transform().Position();
    for (int i = 0; i < 120; ++i) {
      world.Step(kFrame);
      float step = FlatDistance(a->transform().Position(), last);
      last = a->transform().Position();
      ASSERT_NEAR(step, a->Speed() * kFrame, 0.1f * a->Speed() * kFrame) << "rate " << rate << " frame " << i;
    }
    a->gameObject().SetActive(false);
  }
}

// A chased target that crosses a wall (its nearest mesh point jumps to the far side): the chaser's path is
// planned anew round the wall's end, not slid along the near side, and it never walks through the wall.
TEST_F(NavTest, ChaserFollowsAMovingTargetAcrossAWall) {
  Floor({0, 1, 0}, {0.4f, 2, 10});  // z from -5 to 5
  Build();
  NavMeshAgent* a = Agent({4, 0, 0});
  a->SetStoppingDistance(1.0f);
  auto targetAt = [](int i) -> Vec3 {
    if (i < 150) return {1.2f, 0, 3.0f * i / 150};                 // up the near side
    if (i < 200) return {1.2f - 2.4f * (i - 150) / 50, 0, 3.0f};  // through the wall
    if (i < 350) return {-1.2f, 0, 3.0f - 3.0f * (i - 200) / 150};  // down the far side
    return {-1.2f, 0, 0};
  };
  bool through = false;
  for (int i = 0; i < 900; ++i) {
    a->SetDestination(targetAt(i));
    world.Step(kFrame);
    Vec3 p = a->transform().Position();
    through |= std::fabs(p.x) < 0.2f + a->Radius() * 0.5f && p.z < 5.0f;
  }
  Vec3 p = a->transform().Position();
  EXPECT_FALSE(through);
  EXPECT_LT(p.x, 0);
  EXPECT_LE(FlatDistance(p, targetAt(899)), 1.1f);
  EXPECT_LT(a->Velocity().Length(), 0.05f);
}

// The same inputs give the same walk, frame for frame.
TEST(NavDeterminism, SameInputsSameFrames) {
  auto run = [] {
    std::vector<Vec3> trace;
    World world;
    world.CreateObject("floor")->AddComponent<NavMeshSource>()->SetBox({0, -0.5f, 0}, {40, 1, 40});
    NavMesh::Attach(world).BuildFromSources();
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < 8; ++i) {
      GameObject* go = world.CreateObject("a");
      go->transform().SetPosition({-10.0f + (i % 2) * 20.0f, 0, -6.0f + i * 1.5f});
      agents.push_back(go->AddComponent<NavMeshAgent>());
      agents.back()->SetDestination({10.0f - (i % 2) * 20.0f, 0, 6.0f - i * 1.5f});
    }
    for (int f = 0; f < 300; ++f) {
      world.Step(kFrame);
      for (auto* a : agents) trace.push_back(a->transform().Position());
    }
    return trace;
  };
  std::vector<Vec3> first = run();
  std::vector<Vec3> second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_TRUE(first == second);
}

}  // namespace
