/*
 * Checks the physics layer from outside, through components, the Physics queries and World::Step.
 * A typical test builds objects with the fixture's helpers, adds a Rigidbody where one should
 * move, advances steps of 0.02 seconds and compares positions, velocities or logs of trigger
 * callbacks with values worked out by hand. Trigger tests share a fixture that walks a kinematic
 * unit past a static obstacle, with a log on either side. Changes made between steps reach the
 * callbacks at the next step, while queries are expected to see them at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

// 50 steps make one second, so 150 steps give a dropped ball 3 seconds to settle.
constexpr float kStep = 0.02f;

// Records the trigger callbacks its object receives.
class TriggerLog : public Component {
 public:
  // Entries carry the other object's name, so comparing a whole log proves which contacts came,
  // how often and in what order. The name is read inside the callback, so the other object must
  // still be readable there, even for an exit caused by its destruction.
  void OnTriggerEnter(Collider& other) override { log.push_back("enter " + other.gameObject().Name()); }
  void OnTriggerExit(Collider& other) override { log.push_back("exit " + other.gameObject().Name()); }
  // Stays are only counted, since their number depends on how many steps a contact lasts and would
  // blur exact log comparisons.
  void OnTriggerStay(Collider&) override { ++stays; }
  std::vector<std::string> log;
  int stays = 0;
};

// GoogleTest builds a new fixture for each test, so no objects are carried over from one test to
// the next.
class PhysicsTest : public ::testing::Test {
 protected:
  // The result has a collider but no Rigidbody, so it is static until the caller adds one. Size is
  // the full edge length: a floor of height 1 centred at y = -0.5 has its top at y = 0.
  GameObject* Box(const std::string& name, Vec3 pos, Vec3 size, int layer = 0) {
    GameObject* go = world.CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    go->AddComponent<BoxCollider>()->SetSize(size);
    return go;
  }
  GameObject* Ball(const std::string& name, Vec3 pos, float radius, int layer = 0) {
    GameObject* go = world.CreateObject(name);
    go->SetLayer(layer);
    go->transform().SetPosition(pos);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    return go;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) world.Step(kStep);
  }

  World world;
};

// The unit of amount depends on mode; the test applies it along x.
struct ForceCase {
  ForceMode mode;
  float amount;
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

// Each mode, applied once to a 1 kg body, gives 10 units per second after one step and no more later.
TEST_P(ForceModeTest, OnePushGivesTenUnitsPerSecond) {
  GameObject* go = Ball("shot", {0, 0, 0}, 0.5f);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->AddForce({GetParam().amount, 0, 0}, GetParam().mode);
  EXPECT_FLOAT_EQ(rb->Velocity().x, 0.0f);  // forces wait for the step
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 10.0f, 1e-4f);
  // The position already uses the new velocity in the same step: 10 × 0.02 = 0.2. Moving before
  // the velocity update would leave it at 0.
  EXPECT_NEAR(go->transform().Position().x, 10.0f * kStep, 1e-4f);
  // The first step uses up the push, so the second adds no speed and only carries the body on to
  // 0.4.
  Steps(1);
  EXPECT_NEAR(rb->Velocity().x, 10.0f, 1e-4f);
  EXPECT_NEAR(go->transform().Position().x, 20.0f * kStep, 1e-4f);
}

// Force and Acceleration act over the step, so 500 × 0.02 = 10, while Impulse and VelocityChange
// give their 10 at once. At 1 kg the modes that divide by mass agree with those that do not.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ForceCase{ForceMode::Force, 500}, ForceCase{ForceMode::Acceleration, 500},
                                           ForceCase{ForceMode::Impulse, 10},
                                           ForceCase{ForceMode::VelocityChange, 10}));

TEST_F(PhysicsTest, ForceScalesWithMassAndDragSlows) {
  GameObject* heavy = Ball("heavy", {0, 0, 0}, 0.5f);
  auto* rb = heavy->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetMass(4);
  rb->SetDrag(1);
  rb->AddForce({0, 0, 2000});
  Steps(1);
  // 2000 / 4 × 0.02 adds 10, and drag then divides by 1 + 1 × 0.02, leaving about 9.804. Applying
  // drag before the force would leave 10, and multiplying by 1 - 0.02 would give 9.8; both miss
  // the tolerance.
  EXPECT_NEAR(rb->Velocity().z, 10.0f / (1.0f + kStep), 1e-3f);
}

TEST_F(PhysicsTest, GravityAcceleratesAndCanBeSwitchedOff) {
  auto* falling = Ball("falling", {0, 10, 0}, 0.5f)->AddComponent<Rigidbody>();
  auto* floating = Ball("floating", {5, 10, 0}, 0.5f)->AddComponent<Rigidbody>();
  floating->SetUseGravity(false);
  auto* bare = world.CreateObject("bare")->AddComponent<Rigidbody>();  // no collider
  Steps(50);
  EXPECT_NEAR(falling->Velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(bare->Velocity().y, -9.81f, 1e-3f);
  // Semi-implicit Euler: 0.5 g t² plus half a step's worth.
  float expected = 10.0f - 9.81f * kStep * kStep * 50 * 51 / 2;
  // Step k moves the body by 9.81 × 0.02² × k, and k from 1 to 50 sums to 1275, so the fall is
  // about 5.003 and the ball ends near 4.997. The bare body starts at the origin, hence 10 lower.
  EXPECT_NEAR(falling->transform().Position().y, expected, 1e-3f);
  EXPECT_NEAR(bare->transform().Position().y, expected - 10.0f, 1e-3f);
  EXPECT_FLOAT_EQ(floating->transform().Position().y, 10.0f);
  EXPECT_FLOAT_EQ(floating->Velocity().y, 0.0f);
}

TEST_F(PhysicsTest, DynamicBodyComesToRestOnStaticFloor) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* ball = Ball("ball", {0, 3, 0}, 0.5f);
  auto* rb = ball->AddComponent<Rigidbody>();
  rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
  // The drop of 2.5 units takes about 0.7 seconds, which leaves over 2 seconds to settle. The
  // centre then rests one radius above the floor's top.
  Steps(150);
  EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(rb->Velocity().Length(), 0.0f, 0.05f);
}

// A world of kinematic and static objects has nothing to solve; a dynamic body joining it, or a body made
// dynamic, is solved from its first step.
TEST_F(PhysicsTest, BodiesTurningDynamicInAKinematicWorldAreSolved) {
  Box("floor", {0, -0.5f, 0}, {20, 1, 20});
  GameObject* held = Ball("held", {-2, 3, 0}, 0.5f);
  auto* heldBody = held->AddComponent<Rigidbody>();
  heldBody->SetIsKinematic(true);
  Steps(10);
  // Exact equality, since a kinematic body must not take on even a trace of gravity.
  EXPECT_EQ(held->transform().Position().y, 3.0f);
  heldBody->SetIsKinematic(false);
  GameObject* dropped = Ball("dropped", {2, 3, 0}, 0.5f);
  dropped->AddComponent<Rigidbody>();
  Steps(150);
  EXPECT_NEAR(held->transform().Position().y, 0.5f, 0.05f);
  EXPECT_NEAR(dropped->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, TransformsAndBodiesStayInStepBothWays) {
  GameObject* go = Ball("ball", {0, 0, 0}, 0.5f);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({1, 0, 0});
  Steps(1);
  EXPECT_NEAR(go->transform().Position().x, kStep, 1e-5f);
  // Moving the transform teleports the body and keeps its velocity.
  go->transform().SetPosition({5, 5, 5});
  // The body restarts from the written position and adds one step of its old speed, giving 5.02.
  // Were the write ignored, x would end near 0.04.
  Steps(1);
  EXPECT_NEAR(go->transform().Position().x, 5 + kStep, 1e-5f);
  EXPECT_NEAR(go->transform().Position().y, 5, 1e-5f);
  EXPECT_NEAR(rb->Velocity().x, 1, 1e-5f);
  // Queries see the moved transform at once.
  go->transform().SetPosition({-30, 0, 0});
  auto found = Physics::OverlapSphere(world, {-30, 0, 0}, 0.1f);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->gameObject(), go);
}

// Queries right after a step see where the step moved a body, with no transform touched in between.
TEST_F(PhysicsTest, QueriesSeeWhereTheStepMovedABody) {
  GameObject* go = Ball("ball", {0, 0, 0}, 0.25f);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetUseGravity(false);
  rb->SetVelocity({50, 0, 0});
  // 50 × 0.02 puts the centre at x = 1. The ball's radius and the query's reach only 0.35
  // together, so the old place must be empty.
  Steps(1);
  EXPECT_TRUE(Physics::OverlapSphere(world, {0, 0, 0}, 0.1f).empty());
  EXPECT_EQ(Physics::OverlapSphere(world, {1, 0, 0}, 0.1f).size(), 1u);
  // The cast starts at the ball's new centre, so it overlaps from the outset; a stale position at
  // x = 0 would give no hit at all.
  auto hits = Physics::SphereCastAll(world, {1, 0, 0}, 0.1f, {0, 0, 1}, 1);
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_TRUE(hits[0].startedInside);
}

TEST_F(PhysicsTest, KinematicBodyMovesWhereToldAndPushesDynamicOnes) {
  Physics::SetGravity(world, {0, 0, 0});
  GameObject* pusher = Box("pusher", {0, 0, 0}, {1, 1, 1});
  auto* kin = pusher->AddComponent<Rigidbody>();
  kin->SetIsKinematic(true);
  GameObject* ball = Ball("ball", {1.2f, 0, 0}, 0.5f);
  ball->AddComponent<Rigidbody>();
  for (int i = 1; i <= 25; ++i) {
    // The targets advance 0.05 per step, or 2.5 units per second. The ball starts with a gap of
    // 0.2, which is 1.2 less the box's half width and the ball's radius, so contact begins after
    // about four steps.
    kin->MovePosition({0.05f * i, 0, 0});
    Steps(1);
  }
  EXPECT_NEAR(pusher->transform().Position().x, 1.25f, 1e-5f);
  // The box's face ends at x = 1.75, so a ball pushed fully clear is at 2.25 or beyond. The bound
  // leaves room below that but still rules out a ball that stayed at 1.2.
  EXPECT_GT(ball->transform().Position().x, 1.6f);  // pushed ahead, not passed through
}

// A kinematic body's velocity comes from its last step's motion, the same whether a solid dynamic body is
// around (the solver needs it at once) or not (it is worked out when asked), and a body made dynamic keeps it.
TEST_F(PhysicsTest, KinematicVelocityIsTheLastStepsMotionWithOrWithoutSolidBodies) {
  Physics::SetGravity(world, {0, 0, 0});
  struct Seen {
    Vec3 v, w, afterMove, dynamic;
  };
  // Each run has its own world, and the two variants differ only in the far ball, which at x = 50
  // cannot touch the mover.
  auto run = [&](bool solidAround, bool trigger) {
    World w;
    GameObject* go = w.CreateObject("mover");
    auto* col = go->AddComponent<CapsuleCollider>();
    col->SetIsTrigger(trigger);
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetIsKinematic(true);
    if (solidAround) {
      GameObject* far = w.CreateObject("far");
      far->transform().SetPosition({50, 0, 0});
      far->AddComponent<SphereCollider>();
      far->AddComponent<Rigidbody>();
    }
    Seen s;
    for (int i = 1; i <= 3; ++i) {
      // Equal increments make the last step's motion known: 0.1 along x, -0.03 along z and 7
      // degrees about y.
      go->transform().SetPositionAndRotation({0.1f * i, 0, -0.03f * i}, Quat::Euler({0, 7.0f * i, 0}));
      w.Step(kStep);
    }
    s.v = rb->Velocity();
    s.w = rb->AngularVelocity();
    go->transform().SetPosition({9, 9, 9});  // a move after the step is not part of it
    s.afterMove = rb->Velocity();
    rb->SetIsKinematic(false);
    // No step comes between the switch and this read, so it shows the velocity handed over, before
    // gravity can change it.
    s.dynamic = rb->Velocity();
    return s;
  };
  for (bool trigger : {false, true}) {
    SCOPED_TRACE(trigger ? "trigger" : "solid");
    Seen eager = run(true, trigger), lazy = run(false, trigger);
    // Motion divided by step time: 0.1 / 0.02 = 5 and -0.03 / 0.02 = -1.5. The 7 degrees are about
    // 0.1222 radians, so the turn rate is near 6.11 radians per second.
    EXPECT_NEAR(eager.v.x, 0.1f / kStep, 1e-3f);
    EXPECT_NEAR(eager.v.z, -0.03f / kStep, 1e-3f);
    EXPECT_NEAR(eager.w.y, 7.0f * 3.14159265f / 180 / kStep, 1e-2f);
    for (const Seen* s : {&eager, &lazy}) {
      EXPECT_EQ(s->afterMove, s->v);
      EXPECT_EQ(s->dynamic, s->v);
    }
    // Compared exactly: both ways of working out the velocity must end in the same numbers, or
    // adding an unrelated body would change a result.
    EXPECT_EQ(lazy.v, eager.v);
    EXPECT_EQ(lazy.w, eager.w);
  }
}

// A kinematic trigger (like a run-phase unit) walking through a static object, step by step.
struct TriggerFixture : PhysicsTest {
  // Call this before MoveUnitTo, which uses the pointers set here. The unit starts at x = -3,
  // clear of the obstacle, since they meet only within 0.5 + 0.5 = 1. The obstacle has no
  // Rigidbody; the unit's kinematic one is what lets the pair report.
  void Build(int unitLayer, int obstacleLayer) {
    unit = Ball("unit", {-3, 0, 0}, 0.5f, unitLayer);
    unit->GetComponent<Collider>()->SetIsTrigger(true);
    unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
    unitLog = unit->AddComponent<TriggerLog>();
    obstacle = Box("obstacle", {0, 0, 0}, {1, 1, 1}, obstacleLayer);
    obstacleLog = obstacle->AddComponent<TriggerLog>();
  }
  // Callbacks come out of the step, so a move alone would log nothing.
  void MoveUnitTo(float x) {
    unit->transform().SetPosition({x, 0, 0});
    Steps(1);
  }
  GameObject *unit = nullptr, *obstacle = nullptr;
  TriggerLog *unitLog = nullptr, *obstacleLog = nullptr;
};

TEST_F(TriggerFixture, EnterAndExitOnceEachOnBothObjects) {
  Build(8, 0);
  // Several positions, from -0.75 to 0.75, lie inside the contact range, so stays follow the
  // enter. The bound of 3.01 lets the last position, 3, in.
  for (float x = -3; x <= 3.01f; x += 0.25f) MoveUnitTo(x);
  // Extra steps after leaving would expose a repeated exit.
  Steps(3);
  EXPECT_EQ(unitLog->log, (std::vector<std::string>{"enter obstacle", "exit obstacle"}));
  EXPECT_EQ(obstacleLog->log, (std::vector<std::string>{"enter unit", "exit unit"}));
  EXPECT_GT(unitLog->stays, 0);
  EXPECT_EQ(unitLog->stays, obstacleLog->stays);
}

// A trigger reports a contact where the shapes meet, for every pair of shapes, turned or not: a kinematic
// trigger moved towards a still object in 0.005 steps enters within a step of the distance at which they touch.
TEST_F(PhysicsTest, ATriggerEntersWhereTheShapesMeet) {
  struct Shape {
    enum Kind { kBox, kSphere, kCapsule } kind;
    Vec3 size;  // box size; sphere radius in x; capsule radius, height, direction
    float yaw = 0, roll = 0;
  };
  struct Case {
    const char* name;
    Shape mover, still;
    float touch;  // centre distance along x at which they meet
  };
  // Half the diagonal of a unit square: a unit box turned 45 degrees about y points an edge along
  // x and reaches 0.707 instead of 0.5.
  const float diag = 0.5f * std::sqrt(2.0f);
  // touch adds up how far the two shapes reach along x. The end-first capsule reaches half its
  // height, so 1 plus the box's half width 1 gives 2.0; the tilted one starts upright and its 90
  // degree roll lays it along x for the same sum. The 2 wide box rolled by 90 degrees turns its
  // short side to x, giving 0.5 + 0.5.
  for (const Case& c : std::vector<Case>{
           {"sphere to box", {Shape::kSphere, {0.5f, 0, 0}}, {Shape::kBox, {1, 1, 1}}, 1.0f},
           {"sphere to turned box", {Shape::kSphere, {0.5f, 0, 0}}, {Shape::kBox, {1, 1, 1}, 45}, 0.5f + diag},
           {"standing capsule to box", {Shape::kCapsule, {0.3f, 2, 1}}, {Shape::kBox, {1, 1, 1}}, 0.8f},
           {"lying capsule to turned box", {Shape::kCapsule, {0.3f, 2, 2}}, {Shape::kBox, {1, 4, 1}, 45}, 0.3f + diag},
           {"capsule end first to box", {Shape::kCapsule, {0.25f, 2, 0}}, {Shape::kBox, {2, 2, 2}}, 2.0f},
           {"tilted capsule to box", {Shape::kCapsule, {0.25f, 2, 1}, 0, 90}, {Shape::kBox, {2, 2, 2}}, 2.0f},
           {"capsule to crossing capsule", {Shape::kCapsule, {0.3f, 3, 1}}, {Shape::kCapsule, {0.2f, 3, 2}}, 0.5f},
           {"sphere to capsule", {Shape::kSphere, {0.4f, 0, 0}}, {Shape::kCapsule, {0.3f, 2, 1}}, 0.7f},
           {"box to box", {Shape::kBox, {1, 1, 1}}, {Shape::kBox, {2, 1, 1}, 0, 90}, 1.0f},
       }) {
    SCOPED_TRACE(c.name);
    World w;
    PhysicsWorld::Attach(w);
    auto make = [&](const char* name, const Shape& sh, Vec3 pos) {
      GameObject* go = w.CreateObject(name);
      go->transform().SetPositionAndRotation(pos, Quat::Euler({0, sh.yaw, sh.roll}));
      if (sh.kind == Shape::kBox) go->AddComponent<BoxCollider>()->SetSize(sh.size);
      if (sh.kind == Shape::kSphere) go->AddComponent<SphereCollider>()->SetRadius(sh.size.x);
      if (sh.kind == Shape::kCapsule) {
        auto* cap = go->AddComponent<CapsuleCollider>();
        cap->SetRadius(sh.size.x);
        cap->SetHeight(sh.size.y);
        // For a capsule the z component is an axis number, 0 for x, 1 for y and 2 for z, not a
        // length.
        cap->SetDirection(static_cast<int>(sh.size.z));
      }
      return go;
    };
    GameObject* mover = make("mover", c.mover, {-4, 0, 0});
    mover->GetComponent<Collider>()->SetIsTrigger(true);
    mover->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* log = mover->AddComponent<TriggerLog>();
    make("still", c.still, {0, 0, 0});
    float enteredAt = 0;
    // Ends at the first logged contact. enteredAt is set after the step, so it holds the position
    // whose step reported the enter.
    for (float x = -4; x < 0 && log->log.empty(); x += 0.005f) {
      mover->transform().SetPosition({x, 0, 0});
      w.Step(kStep);
      enteredAt = x;
    }
    // Also stops the case if the mover reached the centre without a contact, so enteredAt's
    // initial 0 is not taken for a result.
    ASSERT_EQ(log->log, std::vector<std::string>{"enter still"});
    // The tolerance is a little over two steps of 0.005, which covers the step size and the
    // rounding gathered by adding up x.
    EXPECT_NEAR(-enteredAt, c.touch, 0.011f);
  }
}

// One step that leaves a contact and makes two: the exit comes first, then the enters in creation order,
// although the contact left was made last.
TEST_F(PhysicsTest, ExitsComeBeforeEntersAndEntersInCreationOrder) {
  GameObject* unit = Ball("unit", {-3, 0, 0}, 0.5f);
  unit->GetComponent<Collider>()->SetIsTrigger(true);
  unit->AddComponent<Rigidbody>()->SetIsKinematic(true);
  auto* log = unit->AddComponent<TriggerLog>();
  // The names run against creation order, so sorting by name would give a different log. These two
  // boxes span z from -0.9 to 0.1 and from -0.1 to 0.9, so a ball at z = 0 meets both in the same
  // step.
  Box("c", {3, 0, -0.4f}, {1, 1, 1});
  Box("b", {3, 0, 0.4f}, {1, 1, 1});
  Box("a", {-3, 0, 0}, {1, 1, 1});
  Steps(1);
  unit->transform().SetPosition({3, 0, 0});
  Steps(1);
  EXPECT_EQ(log->log, (std::vector<std::string>{"enter a", "exit a", "enter c", "enter b"}));
}

TEST_F(TriggerFixture, IgnoredLayerPairNeverReports) {
  Build(8, 8);
  Physics::IgnoreLayerCollision(world, 8, 8);
  for (float x = -3; x <= 3.01f; x += 0.25f) MoveUnitTo(x);
  EXPECT_TRUE(unitLog->log.empty());
  EXPECT_TRUE(obstacleLog->log.empty());
  // The same pair on other layers still reports.
  obstacle->SetLayer(9);
  // The unit stands at x = 3, clear of the obstacle, when the layer changes, so the walk back
  // begins without a contact.
  for (float x = 3; x >= -3.01f; x -= 0.25f) MoveUnitTo(x);
  EXPECT_EQ(unitLog->log, (std::vector<std::string>{"enter obstacle", "exit obstacle"}));
}

TEST_F(TriggerFixture, IgnoringAPairMidContactExitsOnce) {
  Build(8, 9);
  MoveUnitTo(0);
  Physics::IgnoreLayerCollision(world, 8, 9);
  // The shapes overlap throughout. One exit is due, and the remaining steps must stay silent.
  Steps(3);
  // Once the pair counts again, the unmoved overlap is a new contact and the next step enters.
  Physics::IgnoreLayerCollision(world, 8, 9, false);
  Steps(1);
  EXPECT_EQ(unitLog->log, (std::vector<std::string>{"enter obstacle", "exit obstacle", "enter obstacle"}));
}

// A dragged unit: its solid collider turns into a trigger while it already overlaps, then back.
TEST_F(TriggerFixture, SwitchingToTriggerWhileOverlappingEntersAndBackExits) {
  Build(8, 0);
  // Build leaves the unit a trigger, so it is made solid before being placed in the obstacle;
  // otherwise the first step would already enter.
  unit->GetComponent<Collider>()->SetIsTrigger(false);
  MoveUnitTo(0);
  Steps(2);
  EXPECT_TRUE(obstacleLog->log.empty());
  unit->GetComponent<Collider>()->SetIsTrigger(true);
  Steps(1);
  unit->GetComponent<Collider>()->SetIsTrigger(false);
  Steps(1);
  EXPECT_EQ(obstacleLog->log, (std::vector<std::string>{"enter unit", "exit unit"}));
}

// Ways to end a contact without moving either object.
enum class Leave { DisableCollider, DeactivateObject, Destroy, StopBeingTrigger };

class LeaveTest : public TriggerFixture, public ::testing::WithParamInterface<Leave> {};

// However the contact ends, the exit comes exactly once, and re-entering is a new enter.
TEST_P(LeaveTest, ContactEndsWithOneExit) {
  Build(8, 0);
  MoveUnitTo(0);
  ASSERT_EQ(obstacleLog->log, (std::vector<std::string>{"enter unit"}));
  switch (GetParam()) {
    case Leave::DisableCollider: unit->GetComponent<Collider>()->SetEnabled(false); break;
    case Leave::DeactivateObject: unit->SetActive(false); break;
    case Leave::Destroy: world.Destroy(unit); break;
    case Leave::StopBeingTrigger: unit->GetComponent<Collider>()->SetIsTrigger(false); break;
  }
  Steps(3);
  // The check shared by all cases reads the obstacle's log, because the unit's own log sits on the
  // object that the Destroy case removes.
  EXPECT_EQ(obstacleLog->log, (std::vector<std::string>{"enter unit", "exit unit"}));
  if (GetParam() == Leave::DisableCollider) {
    // The object's other components stay enabled and hear the exit too.
    EXPECT_EQ(unitLog->log, (std::vector<std::string>{"enter obstacle", "exit obstacle"}));
    // The collider comes back in the same place, so overlap without movement must give a fresh
    // enter.
    unit->GetComponent<Collider>()->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(obstacleLog->log.back(), "enter unit");
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaveTest,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject, Leave::Destroy,
                                           Leave::StopBeingTrigger));

TEST_F(PhysicsTest, TriggersNeedABodyOnOneSide) {
  GameObject* zone = Box("zone", {0, 0, 0}, {2, 2, 2});
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<TriggerLog>();
  Ball("static ball", {0, 0, 0}, 0.5f);
  Steps(2);
  EXPECT_TRUE(zoneLog->log.empty());
  // The zone still has no body, so one on the other side is enough. The static ball stays out of
  // the log even now.
  Ball("moving ball", {0.5f, 0, 0}, 0.5f)->AddComponent<Rigidbody>()->SetUseGravity(false);
  Steps(2);
  EXPECT_EQ(zoneLog->log, (std::vector<std::string>{"enter moving ball"}));
}

// Killing the other side from inside the callback, as a pickup does.
class DestroyOnEnter : public Component {
 public:
  void OnTriggerEnter(Collider& other) override {
    ++enters;
    // The other object is destroyed before this callback returns, so other must not be used after
    // this line.
    world->DestroyImmediate(&other.gameObject());
  }
  // Counts without touching the collider, whose object the enter has already destroyed.
  void OnTriggerExit(Collider&) override { ++exits; }
  World* world = nullptr;
  int enters = 0, exits = 0;
};

TEST_F(PhysicsTest, CallbacksMayDestroyTheOtherSide) {
  GameObject* master = Ball("master", {0, 0, 0}, 0.5f);
  master->AddComponent<Rigidbody>()->SetIsKinematic(true);
  master->GetComponent<Collider>()->SetIsTrigger(true);
  auto* eater = master->AddComponent<DestroyOnEnter>();
  // Must be set before the first step, since OnTriggerEnter calls through it.
  eater->world = &world;
  std::vector<TriggerLog*> coins;
  // Centres at 0, 0.2 and 0.4 with a half width of 0.5 all overlap the ball, so three contacts
  // begin in one step and a coin is destroyed while others still await their callbacks.
  for (int i = 0; i < 3; ++i) coins.push_back(Box("coin" + std::to_string(i), {0.2f * i, 0, 0}, {1, 1, 1})->AddComponent<TriggerLog>());
  Steps(3);
  EXPECT_EQ(eater->enters, 3);
  EXPECT_EQ(eater->exits, 3);
  // Destroyed colliders must leave no pair behind in the bookkeeping.
  EXPECT_EQ(PhysicsWorld::Find(world)->TriggerPairCount(), 0);
}

TEST_F(PhysicsTest, RaycastFindsClosestHitThroughMasksAndTriggers) {
  // Along z the zone fills 1 to 3, near 4 to 6 and far 9 to 11, so each filter below uncovers the
  // next box.
  Box("near", {0, 0, 5}, {2, 2, 2}, 9);
  Box("far", {0, 0, 10}, {2, 2, 2}, 8);
  GameObject* zone = Box("zone", {0, 0, 2}, {2, 2, 2}, 8);
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  Ray ray({0, 0, 0}, {0, 0, 1});

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast(world, ray, hit));
  EXPECT_EQ(hit.collider->gameObject().Name(), "zone");
  ASSERT_TRUE(Physics::Raycast(world, ray, hit, Physics::kInfinity, kDefaultRaycastLayers, QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().Name(), "near");
  EXPECT_NEAR(hit.distance, 4, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);
  ASSERT_TRUE(Physics::Raycast(world, ray, hit, Physics::kInfinity, LayerMask::Layer(8), QueryTriggerInteraction::Ignore));
  EXPECT_EQ(hit.collider->gameObject().Name(), "far");
  // The front of far is at 9, past the limit of 8.5.
  EXPECT_FALSE(Physics::Raycast(world, ray, hit, 8.5f, LayerMask::Layer(8), QueryTriggerInteraction::Ignore));
  EXPECT_FALSE(Physics::Raycast(world, ray, hit, Physics::kInfinity, LayerMask::Layer(3)));
  // hit still held a collider from the earlier casts, so a miss has to clear it.
  EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(PhysicsTest, CameraRayThroughScreenPointMeetsTheBoardPlane) {
  const Vec2 screen{1080, 1920};
  Mat4 view = Mat4::LookAt({0, 30, -25}, {0, 0, -2}, Vec3::Up());
  Mat4 proj = Mat4::Perspective(40, screen.x / screen.y, 0.3f, 200);
  Plane board(Vec3::Up(), Vec3{0, 0, 0});
  // Each cell is projected to a pixel, and the ray through that pixel is brought back to the
  // board, so the two directions must undo each other.
  for (Vec3 cell : {Vec3{0, 0, -2}, Vec3{-8, 0, -12}, Vec3{8, 0, 12}, Vec3{4, 0, 0}}) {
    Vec4 clip = (proj * view) * Vec4{cell.x, cell.y, cell.z, 1};
    // Dividing by w gives -1 to 1 on screen; halving and adding 0.5 maps that to 0 to 1, then to
    // pixels. y is not flipped, so 0 is the bottom.
    Vec2 pixel{(clip.x / clip.w * 0.5f + 0.5f) * screen.x, (clip.y / clip.w * 0.5f + 0.5f) * screen.y};
    Ray ray = ScreenPointToRay(view, proj, pixel, screen);
    float enter = 0;
    ASSERT_TRUE(board.Raycast(ray, enter));
    Vec3 p = ray.GetPoint(enter);
    EXPECT_NEAR(p.x, cell.x, 1e-3f);
    EXPECT_NEAR(p.y, 0, 1e-3f);
    EXPECT_NEAR(p.z, cell.z, 1e-3f);
  }
  // The screen centre looks at the target; the bottom of the screen is nearer the camera.
  Ray centre = ScreenPointToRay(view, proj, screen * 0.5f, screen);
  float enter = 0;
  ASSERT_TRUE(board.Raycast(centre, enter));
  EXPECT_NEAR(centre.GetPoint(enter).z, -2, 1e-3f);
  Ray bottom = ScreenPointToRay(view, proj, {540, 0}, screen);
  ASSERT_TRUE(board.Raycast(bottom, enter));
  EXPECT_LT(bottom.GetPoint(enter).z, -2);
  // A ray that starts above the board and points up has no meeting point ahead of it.
  EXPECT_FALSE(board.Raycast(Ray({0, 5, 0}, {0, 1, 0}), enter));
}

TEST_F(PhysicsTest, SphereCastReturnsEveryHitByDistance) {
  GameObject* inside = Ball("inside", {0, 0, 0.5f}, 0.5f);
  Box("box", {0, 0, 10}, {2, 2, 2});
  Ball("sphere", {0.5f, 0, 5}, 1);
  GameObject* capsule = world.CreateObject("capsule");
  capsule->transform().SetPosition({0, 0, 15});
  capsule->AddComponent<CapsuleCollider>();
  // These three must stay out: behind lies at negative z, beyond would be met at 30 - 1 - 0.5 =
  // 28.5, past the cast length of 20, and aside is 5 off a path where 1.5 would touch.
  Ball("behind", {0, 0, -5}, 1);
  Ball("beyond", {0, 0, 30}, 1);
  Ball("aside", {5, 0, 10}, 1);

  auto hits = Physics::SphereCastAll(world, {0, 0, 0}, 0.5f, {0, 0, 1}, 20);
  std::vector<std::string> names;
  for (auto& h : hits) names.push_back(h.collider->gameObject().Name());
  // The box was created before the sphere yet comes after it, so distance decides the order here.
  ASSERT_EQ(names, (std::vector<std::string>{"inside", "sphere", "box", "capsule"}));
  EXPECT_TRUE(hits[0].startedInside);
  EXPECT_EQ(hits[0].distance, 0);
  EXPECT_EQ(hits[0].point, Vec3{});
  // Sphere at (0.5, 0, 5) radius 1: the centres meet at distance 1.5 along x=0 -> z = 5 - sqrt(1.5² - 0.5²).
  EXPECT_NEAR(hits[1].distance, 5 - std::sqrt(2.0f), 2e-3f);
  // Distance is the travel of the cast sphere's centre, so its radius comes off: 9 - 0.5 = 8.5.
  // The hit point lies on the face itself, at 9.
  EXPECT_NEAR(hits[2].distance, 8.5f, 2e-3f);
  EXPECT_NEAR(hits[2].point.z, 9, 2e-3f);
  EXPECT_NEAR(hits[2].normal.z, -1, 1e-2f);
  // 15 less the cast radius 0.5 and the capsule's default radius 0.5.
  EXPECT_NEAR(hits[3].distance, 14, 2e-3f);
  EXPECT_NEAR(hits[3].normal.z, -1, 1e-2f);
  for (size_t i = 1; i < hits.size(); ++i) EXPECT_FALSE(hits[i].startedInside);

  inside->SetLayer(8);
  auto masked = Physics::SphereCastAll(world, {0, 0, 0}, 0.5f, {0, 0, 1}, 20, LayerMask::Layer(8));
  ASSERT_EQ(masked.size(), 1u);
  EXPECT_EQ(masked[0].collider->gameObject().Name(), "inside");
}

TEST_F(PhysicsTest, OverlapSphereFollowsMasksTriggersAndCreationOrder) {
  GameObject* heroB = Ball("heroB", {0, 0, 3}, 0.5f, 8);
  GameObject* monster = Box("monster", {3, 0, 0}, {1, 1, 1}, 9);
  GameObject* heroA = Ball("heroA", {-3, 0, 0}, 0.5f, 8);
  GameObject* zone = Box("zone", {0, 0, -3}, {1, 1, 1}, 8);
  zone->GetComponent<Collider>()->SetIsTrigger(true);
  Ball("far hero", {0, 0, 20}, 0.5f, 8);
  // A box corner just inside the radius counts; its centre is outside.
  GameObject* corner = Box("corner", {3.9f, 0, 3.9f}, {1, 1, 1}, 9);

  auto names = [](const std::vector<Collider*>& cs) {
    std::vector<std::string> n;
    for (Collider* c : cs) n.push_back(c->gameObject().Name());
    return n;
  };
  // The first four centres all lie 3 from the origin, so distance cannot settle their order.
  EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 5)),
            (std::vector<std::string>{"heroB", "monster", "heroA", "zone", "corner"}));
  EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 5, LayerMask::Layer(8))),
            (std::vector<std::string>{"heroB", "heroA", "zone"}));
  EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 5, LayerMask::Layers({8, 9}), QueryTriggerInteraction::Ignore)),
            (std::vector<std::string>{"heroB", "monster", "heroA", "corner"}));
  EXPECT_TRUE(Physics::OverlapSphere(world, {0, 0, 0}, 5, LayerMask::None()).empty());
  // Disabled and dying colliders are gone from queries at once.
  heroB->GetComponent<Collider>()->SetEnabled(false);
  world.Destroy(monster);
  EXPECT_EQ(names(Physics::OverlapSphere(world, {0, 0, 0}, 5, LayerMask::Layer(9))), (std::vector<std::string>{"corner"}));
  (void)heroA;
  (void)corner;
}

TEST_F(PhysicsTest, ColliderOnAnInactiveObjectJoinsWhenActivated) {
  GameObject* go = Box("late", {0, 0, 0}, {1, 1, 1});
  go->SetActive(false);
  EXPECT_TRUE(Physics::OverlapSphere(world, {0, 0, 0}, 1).empty());
  go->SetActive(true);
  EXPECT_EQ(Physics::OverlapSphere(world, {0, 0, 0}, 1).size(), 1u);
  // Scale and size changes reach the shape.
  go->transform().SetLocalScale({4, 1, 1});
  // Scale 4 on a size of 1 gives a half width of 2, so x = 1.8 is inside.
  EXPECT_EQ(Physics::OverlapSphere(world, {1.8f, 0, 0}, 0.1f).size(), 1u);
  // The scale stays in force: 0.5 × 4 gives a half width of 1, and the query reaches in only to
  // 1.7.
  go->GetComponent<BoxCollider>()->SetSize({0.5f, 1, 1});
  EXPECT_TRUE(Physics::OverlapSphere(world, {1.8f, 0, 0}, 0.1f).empty());
}

}  // namespace
