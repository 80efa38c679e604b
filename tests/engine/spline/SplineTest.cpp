/*
 * Tests roads made of spline points, the projection of positions onto them, and followers that
 * ride them and fire triggers. A percent is a fraction of the road's length, so percent times
 * CalculateLength is the distance from the start. The fixtures build on each other: the base one
 * holds the world and makes roads, the next adds followers, and the last runs a table of trigger
 * crossings. Evaluating and projecting answer at once, while followers advance with each
 * world.Step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/spline/SplineComputer.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineProjector.h"

using namespace engine;

namespace {

// A winding road with uneven point spacing, like an authored run road.
const std::vector<Vec3> kCurvyRoad = {
    {0, 0, 0}, {4, 0, 10}, {-6, 1, 18}, {-2, 2, 40}, {10, 1, 44}, {12, 0, 60}, {0, 0, 75}, {1, 0, 77}, {-8, 0, 95}};

// Adds up straight chords between sampled positions. Chords cut corners, so the sum comes out
// slightly short on a curve unless steps is large enough. The product is formed before the
// division and is a double, so i / steps is never an integer division.
double Walk(const SplineComputer& s, double from, double to, int steps = 200) {
  double d = 0;
  Vec3 prev = s.EvaluatePosition(from);
  for (int i = 1; i <= steps; ++i) {
    Vec3 p = s.EvaluatePosition(from + (to - from) * i / steps);
    d += (p - prev).Length();
    prev = p;
  }
  return d;
}

// The tolerance holds per axis, so two accepted points may lie up to about 1.7 times tol apart.
void ExpectNear(Vec3 a, Vec3 b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// GoogleTest builds a new fixture for every test, so each starts with an empty world. The raw
// pointers handed out belong to that world and must not be deleted.
class SplineTest : public ::testing::Test {
 protected:
  SplineComputer* MakeRoad(const std::vector<Vec3>& points) {
    auto* s = world.CreateObject("road")->AddComponent<SplineComputer>();
    s->SetPoints(points);
    return s;
  }
  World world;
};

TEST_F(SplineTest, EqualPercentStepsCoverEqualDistances) {
  SplineComputer* s = MakeRoad(kCurvyRoad);
  const double length = s->CalculateLength();
  // Compares the reported length with one measured independently, before the loop below relies on
  // it.
  EXPECT_NEAR(Walk(*s, 0, 1, 20000), length, length * 1e-3);
  const int steps = 100;
  for (int i = 0; i < steps; ++i) {
    // Each slice of one percent must cover one percent of the length, although the road's points
    // are unevenly spaced.
    double d = Walk(*s, double(i) / steps, double(i + 1) / steps, 50);
    EXPECT_NEAR(d, length / steps, length / steps * 0.01) << "step " << i;
  }
  // Percent is linear in length, so a quarter to three quarters is half the road whatever its
  // shape.
  EXPECT_NEAR(s->CalculateLength(0.25, 0.75), length / 2, 1e-9);
}

TEST_F(SplineTest, EndsAreTheFirstAndLastPointsWithAnOrthonormalFrame) {
  SplineComputer* s = MakeRoad(kCurvyRoad);
  ExpectNear(s->Evaluate(0).position, kCurvyRoad.front(), 1e-4f);
  ExpectNear(s->Evaluate(1).position, kCurvyRoad.back(), 1e-4f);
  // Out-of-range percents clamp to the ends.
  ExpectNear(s->Evaluate(-0.5).position, kCurvyRoad.front(), 1e-4f);
  ExpectNear(s->Evaluate(1.5).position, kCurvyRoad.back(), 1e-4f);
  // The sample reports the clamped percent, not the 1.5 that was asked for.
  EXPECT_EQ(s->Evaluate(1.5).percent, 1.0);
  // The road leaves the first point toward the second and arrives from the one before the last.
  EXPECT_GT(Vec3::Dot(s->Evaluate(0).forward, (kCurvyRoad[1] - kCurvyRoad[0]).Normalized()), 0.9f);
  // 0.5 allows up to 60 degrees between the tangent and the last chord, against about 26 degrees
  // for the 0.9 used at the start.
  EXPECT_GT(Vec3::Dot(s->Evaluate(1).forward, (kCurvyRoad[8] - kCurvyRoad[7]).Normalized()), 0.5f);
  for (double p : {0.0, 0.3, 0.61, 1.0}) {
    SplineSample smp = s->Evaluate(p);
    EXPECT_NEAR(smp.forward.Length(), 1, 1e-4);
    EXPECT_NEAR(Vec3::Dot(smp.forward, smp.up), 0, 1e-4);
    EXPECT_NEAR(Vec3::Dot(smp.forward, smp.right), 0, 1e-4);
    EXPECT_GT(smp.up.y, 0.9f);  // a flat-ish road keeps its up near the world's up
    // Fixes the handedness: with up along +y and forward along +z, right is +x.
    ExpectNear(Vec3::Cross(smp.up, smp.forward), smp.right, 1e-4f);
  }
}

TEST_F(SplineTest, MovingAPointOrTheRoadRebuildsIt) {
  SplineComputer* s = MakeRoad({{0, 0, 0}, {0, 0, 10}, {0, 0, 20}});
  EXPECT_NEAR(s->CalculateLength(), 20, 1e-3);
  // The version has to change with an edit, whatever its new value.
  uint64_t v = s->Version();
  s->SetPointPosition(2, {0, 0, 30});
  EXPECT_NEAR(s->CalculateLength(), 30, 0.05);
  ExpectNear(s->Evaluate(1).position, {0, 0, 30}, 1e-4f);
  EXPECT_NE(s->Version(), v);
  // Points live on the road's object: moving it moves the road in the world.
  s->transform().SetPosition({5, 0, 0});
  ExpectNear(s->Evaluate(1).position, {5, 0, 30}, 1e-4f);
  ExpectNear(s->GetPointPosition(2, SplineComputer::Space::Local), {0, 0, 30}, 1e-5f);
  // The road's object stands at x = 5, so the world point {5, 0, 40} is stored as the local point
  // {0, 0, 40}.
  s->SetPointPosition(2, {5, 0, 40}, SplineComputer::Space::World);
  ExpectNear(s->GetPointPosition(2, SplineComputer::Space::Local), {0, 0, 40}, 1e-5f);
  s->SetPointPosition(7, {1, 1, 1});  // out of range: ignored
  EXPECT_EQ(s->PointCount(), 3);
}

TEST_F(SplineTest, ProjectionFindsTheNearestPercent) {
  SplineComputer* s = MakeRoad(kCurvyRoad);
  for (double p : {0.0, 0.05, 0.2, 0.33, 0.5, 0.72, 0.9, 1.0}) {
    // The probe leaves the road at right angles to its direction, so the nearest point should
    // still be the one it started from.
    SplineSample on = s->Evaluate(p);
    // Beside the road and a little above it.
    Vec3 probe = on.position + on.right * 1.5f + on.up * 0.5f;
    EXPECT_NEAR(s->Project(probe).percent, p, 2e-3) << "percent " << p;
  }
  // Beyond the ends, the ends are nearest.
  EXPECT_NEAR(s->Project({0, 0, -30}).percent, 0.0, 1e-9);
  EXPECT_NEAR(s->Project({-12, 0, 130}).percent, 1.0, 1e-9);
}

TEST_F(SplineTest, ProjectorTracksItsTargetAsItMoves) {
  SplineComputer* s = MakeRoad({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
  GameObject* gate = world.CreateObject("gate");
  auto* proj = gate->AddComponent<SplineProjector>();
  proj->SetSpline(s);
  gate->transform().SetPosition({3, 0, 25});
  // No world.Step comes between the move and the query, so the percent has to follow the target's
  // current position. Until another target is set, that is the projector's own object: z = 25 of
  // 100 gives 0.25.
  EXPECT_NEAR(proj->GetPercent(), 0.25, 1e-3);
  gate->transform().SetPosition({-3, 0, 80});
  EXPECT_NEAR(proj->GetPercent(), 0.8, 1e-3);
  GameObject* other = world.CreateObject("other");
  other->transform().SetPosition({0, 0, 10});
  proj->SetProjectTarget(other);
  EXPECT_NEAR(proj->GetPercent(), 0.1, 1e-3);
}

TEST_F(SplineTest, DegenerateRoadsStayFinite) {
  for (const std::vector<Vec3>& pts : std::vector<std::vector<Vec3>>{
           {}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}}, {{0, 0, 0}, {0, 0, 0}, {0, 0, 10}}}) {
    SplineComputer* s = MakeRoad(pts);
    for (double p : {0.0, 0.5, 1.0}) {
      SplineSample smp = s->Evaluate(p);
      EXPECT_TRUE(std::isfinite(smp.position.x) && std::isfinite(smp.forward.z) && std::isfinite(smp.up.y));
      // Coinciding points give no direction, and normalising a zero vector would yield NaN, so a
      // unit forward is required here as well.
      EXPECT_NEAR(smp.forward.Length(), 1, 1e-4);
    }
    SplineSample pr = s->Project({5, 5, 5});
    EXPECT_TRUE(pr.percent >= 0 && pr.percent <= 1);
  }
}

class FollowerTest : public SplineTest {
 protected:
  // The speed is in units per second, and a negative one runs the road backward.
  SplineFollower* MakeFollower(SplineComputer* s, float speed) {
    auto* f = world.CreateObject("runner")->AddComponent<SplineFollower>();
    f->SetSpline(s);
    f->followSpeed = speed;
    return f;
  }
};

TEST_F(FollowerTest, MovesAtItsSpeedAlongTheLengthWithItsOffset) {
  SplineComputer* s = MakeRoad(kCurvyRoad);
  SplineFollower* f = MakeFollower(s, 24);
  f->motion.offset = {2, 0.5f};
  for (int i = 0; i < 60; ++i) world.Step(1.0f / 60);
  // The first frame's Start places it; the 60 updates move it one second.
  EXPECT_NEAR(f->GetPercent() * s->CalculateLength(), 24.0, 24.0 * 0.01);
  SplineSample at = s->Evaluate(f->GetPercent());
  // offset.x goes along the sample's right and offset.y along its up, so the object keeps its
  // place beside the road through bends.
  ExpectNear(f->transform().Position(), at.position + at.right * 2 + at.up * 0.5f, 1e-3f);
  ExpectNear(f->transform().Forward(), at.forward, 1e-3f);

  // Stopped: stays where it is, and other code may move the object.
  f->follow = false;
  double p = f->GetPercent();
  f->transform().SetPosition({100, 0, 0});
  world.Step(1.0f / 60);
  EXPECT_EQ(f->GetPercent(), p);
  ExpectNear(f->transform().Position(), {100, 0, 0}, 1e-6f);

  // Runs to the end, stops there and says so once.
  int ends = 0;
  f->onEndReached.AddForever([&] { ++ends; });
  f->follow = true;
  // 600 frames are 10 seconds, or 240 units at this speed, far more than the road has left. The
  // frames after the arrival must not raise the event again.
  for (int i = 0; i < 600; ++i) world.Step(1.0f / 60);
  EXPECT_EQ(f->GetPercent(), 1.0);
  EXPECT_EQ(ends, 1);
}

TEST_F(FollowerTest, SetPercentPlacesTheObjectWithoutFiringTriggers) {
  SplineComputer* s = MakeRoad({{0, 0, 0}, {0, 0, 100}});
  int fired = 0;
  s->triggerGroups.emplace_back().AddTrigger(0.5).AddListener([&] { ++fired; });
  SplineFollower* f = MakeFollower(s, 0);
  f->SetPercent(0.8);
  ExpectNear(f->transform().Position(), {0, 0, 80}, 1e-3f);
  EXPECT_EQ(fired, 0);
  // The second argument turns triggers on for this jump. Going from 0.8 back to 0.2 passes 0.5,
  // and a trigger with the default type fires backward too.
  f->SetPercent(0.2, true);
  EXPECT_EQ(fired, 1);
}

// Road of length 100 along +z; trigger positions at 0.3 (forward), 0.5 (backward), 0.7 (both).
struct CrossCase {
  const char* name;
  double start;
  float speed;  // units per second; one frame is 0.1 s
  int frames;
  std::vector<std::string> expected;
};

class TriggerTest : public FollowerTest, public ::testing::WithParamInterface<CrossCase> {};

TEST_P(TriggerTest, FiresOncePerCrossingInItsDirection) {
  const CrossCase& c = GetParam();
  SplineComputer* s = MakeRoad({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}});
  std::vector<std::string> log;
  TriggerGroup& g = s->triggerGroups.emplace_back();
  g.AddTrigger(0.3, SplineTrigger::Type::Forward, "fwd");
  g.AddTrigger(0.5, SplineTrigger::Type::Backward, "back");
  g.AddTrigger(0.7, SplineTrigger::Type::Double, "both");
  // The name is copied into each listener, so it does not depend on where the trigger is stored.
  for (auto& t : g.triggers) t.AddListener([&log, name = t.name] { log.push_back(name); });
  SplineFollower* f = MakeFollower(s, c.speed);
  // Placing the follower fires nothing, so the backward cases can begin at 1.0 with an empty log.
  f->SetPercent(c.start);
  // At 10 units per second a frame covers 1 unit, or 0.01 of the road. From 0.26, four frames
  // arrive at 0.30 and fire "fwd"; from 0.30 they reach 0.34 and fire nothing. The start of a move
  // is thus excluded and its end included.
  for (int i = 0; i < c.frames; ++i) world.Step(0.1f);
  EXPECT_EQ(log, c.expected);
}

// The lambda at the end turns each case's name into the test's suffix, which GoogleTest wants
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Crossings, TriggerTest,
    ::testing::Values(
        CrossCase{"ForwardInSmallSteps", 0.0, 10, 100, {"fwd", "both"}},
        CrossCase{"BackwardInSmallSteps", 1.0, -10, 100, {"both", "back"}},
        // One frame of 0.1 s at 900 units/s jumps the whole road: each trigger still fires once, in order.
        CrossCase{"ForwardInOneFrame", 0.0, 900, 3, {"fwd", "both"}},
        CrossCase{"BackwardInOneFrame", 1.0, -900, 3, {"both", "back"}},
        // Starting on a trigger does not cross it; arriving on one does.
        CrossCase{"StartOnTrigger", 0.3, 10, 4, {}},
        CrossCase{"StopOnTrigger", 0.26, 10, 4, {"fwd"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Both followers cover the whole road in one second and pass 0.5, so a count of one shows that the
// camera stayed silent.
TEST_F(FollowerTest, OnlyFollowersUsingTriggersFireThem) {
  SplineComputer* s = MakeRoad({{0, 0, 0}, {0, 0, 100}});
  int fired = 0;
  s->triggerGroups.emplace_back().AddTrigger(0.5).AddListener([&] { ++fired; });
  SplineFollower* runner = MakeFollower(s, 100);
  SplineFollower* camera = MakeFollower(s, 100);
  camera->useTriggers = false;
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_EQ(runner->GetPercent(), 1.0);
  EXPECT_EQ(fired, 1);
}

TEST_F(FollowerTest, LoopingWrapsAndFiresEachLap) {
  SplineComputer* s = MakeRoad({{0, 0, 0}, {0, 0, 100}});
  int fired = 0;
  // The third step starts on the trigger at 50 and wraps past the end without firing again. The
  // crossing at 150 is the same trigger, met on the second lap.
  s->triggerGroups.emplace_back().AddTrigger(0.5, SplineTrigger::Type::Forward).AddListener([&] { ++fired; });
  SplineFollower* f = MakeFollower(s, 250);
  f->wrapMode = SplineFollower::Wrap::Loop;
  world.Step(0.1f);  // Start places it; Update moves 25
  world.Step(0.1f);  // 50: on the trigger
  world.Step(0.3f);  // 125: wraps to 0.25
  EXPECT_NEAR(f->GetPercent(), 0.25, 1e-6);
  EXPECT_EQ(fired, 1);
  world.Step(0.3f);  // 200 -> one more crossing at 150
  EXPECT_EQ(fired, 2);
}

}  // namespace
