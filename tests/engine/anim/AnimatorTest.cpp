#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// A unit-like controller: an int "State" picks idle or running; triggers attack and kill.
std::shared_ptr<const AnimatorController> UnitController(float footStepAt = 0.25f) {
  AnimatorControllerDesc d;
  d.name = "unit";
  d.AddParameter("State", AnimatorParameterType::Int)
      .AddParameter("Attack", AnimatorParameterType::Trigger)
      .AddParameter("Die", AnimatorParameterType::Trigger);
  d.AddState("Idle", 1.0f, true);
  d.AddState("Armature|Running", 0.5f, true).AddEvent("FootStep", footStepAt);
  d.AddState("Attack", 0.8f).AddEvent("Hit", 0.4f);
  d.AddState("Die", 1.0f);
  d.AddTransition("Idle", "Armature|Running").When("State", AnimatorConditionMode::Equals, 1);
  d.AddTransition("Armature|Running", "Idle").When("State", AnimatorConditionMode::Equals, 0);
  d.AddTransition("Idle", "Attack").When("Attack");
  d.AddTransition("Attack", "Idle").ExitTime(1.0f);
  d.AddTransition("*", "Die").When("Die");
  std::string err;
  auto c = AnimatorController::Create(d, &err);
  EXPECT_TRUE(c) << err;
  return c;
}

// Sits on a child of the model, as the game's listeners do.
class EventLog : public Component, public AnimationEventListener {
 public:
  void OnAnimationEvent(const AnimationEvent& e) override { names.emplace_back(e.name); }
  int Count(const std::string& n) const { return static_cast<int>(std::count(names.begin(), names.end(), n)); }
  std::vector<std::string> names;
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameObject* model = world.CreateObject("model");
    anim = model->AddComponent<Animator>(UnitController());
    log = world.CreateObject("hand", &model->transform())->AddComponent<EventLog>();
  }
  bool In(const char* state) const { return anim->GetCurrentStateInfo().IsName(state); }
  World world;
  Animator* anim = nullptr;
  EventLog* log = nullptr;
};

TEST_F(AnimatorTest, LoopingEventFiresOncePerCycleThroughTheWorld) {
  anim->SetInteger("State", 1);
  for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);  // 2 s of a 0.5 s clip
  EXPECT_TRUE(In("Armature|Running"));
  EXPECT_EQ(log->Count("FootStep"), 4);
}

struct LoopCase {
  float eventAt;      // seconds into the 0.5 s running clip
  float startAt;      // where the clip is when the frame begins
  float frame;        // one big frame
  int expected;
};

class LoopBoundaryTest : public ::testing::TestWithParam<LoopCase> {
 protected:
  World world;
};

TEST_P(LoopBoundaryTest, OneBigFrameFiresEachPassOnce) {
  const LoopCase c = GetParam();
  GameObject* model = world.CreateObject("model");
  auto* a = model->AddComponent<Animator>(UnitController(c.eventAt));
  auto* log = model->AddComponent<EventLog>();
  a->SetInteger("State", 1);  // keeps it running
  a->Play("Armature|Running", c.startAt / 0.5f);
  a->Tick(0);  // entering fires what lies exactly at the start
  log->names.clear();
  a->Tick(c.frame);
  EXPECT_EQ(log->Count("FootStep"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoopBoundaryTest,
                         ::testing::Values(LoopCase{0.1f, 0.4f, 0.3f, 1},   // fires after the wrap only
                                           LoopCase{0.45f, 0.4f, 0.3f, 1},  // fires before the wrap only
                                           LoopCase{0.3f, 0.4f, 0.3f, 0},   // passed before, not reached after
                                           LoopCase{0.25f, 0.1f, 1.0f, 2}));  // two whole cycles

TEST_F(AnimatorTest, EventAtTheStartFiresOnEntryAndOnEveryLoop) {
  GameObject* model = world.CreateObject("model2");
  auto* a = model->AddComponent<Animator>(UnitController(0.0f));
  auto* l = model->AddComponent<EventLog>();
  a->SetInteger("State", 1);
  a->Play("Armature|Running");
  a->Tick(0.1f);
  EXPECT_EQ(l->Count("FootStep"), 1);
  a->Tick(0.45f);  // past 0.5: the second cycle begins
  EXPECT_EQ(l->Count("FootStep"), 2);
}

TEST_F(AnimatorTest, TriggerIsConsumedAndTheClipEventFiresOnce) {
  anim->SetTrigger("Attack");
  world.Step(0.1f);
  EXPECT_TRUE(In("Attack"));
  EXPECT_FALSE(anim->GetBool("Attack"));  // consumed by the transition
  for (int i = 0; i < 12; ++i) world.Step(0.1f);  // past the 0.8 s clip's exit time
  EXPECT_TRUE(In("Idle"));
  EXPECT_EQ(log->Count("Hit"), 1);

  // A trigger reset before the animator sees it does nothing.
  anim->SetTrigger("Attack");
  anim->ResetTrigger("Attack");
  world.Step(0.1f);
  EXPECT_TRUE(In("Idle"));
}

TEST_F(AnimatorTest, ClipLeftBeforeItsEventTimeDoesNotFireIt) {
  anim->SetTrigger("Attack");
  world.Step(0.1f);
  world.Step(0.1f);  // 0.2 s into the attack; the blow lands at 0.4 s
  anim->SetTrigger("Die");
  for (int i = 0; i < 10; ++i) world.Step(0.1f);
  EXPECT_TRUE(In("Die"));
  EXPECT_EQ(log->Count("Hit"), 0);
}

TEST_F(AnimatorTest, IntParameterDrivesTransitions) {
  EXPECT_TRUE(In("Idle"));
  anim->SetInteger("State", 3);  // no transition for 3
  world.Step(0.1f);
  EXPECT_TRUE(In("Idle"));
  anim->SetInteger(Animator::StringToHash("State"), 1);
  world.Step(0.1f);
  EXPECT_TRUE(In("Armature|Running"));
  EXPECT_EQ(anim->GetInteger("State"), 1);
  anim->SetInteger("State", 0);
  world.Step(0.1f);
  EXPECT_TRUE(In("Idle"));
}

TEST(AnimatorAnyState, ReachesItselfOnlyWhenAllowed) {
  // "*" -> Die may not restart Die; "*" -> Attack may restart Attack.
  AnimatorControllerDesc d;
  d.AddParameter("Attack", AnimatorParameterType::Trigger).AddParameter("Die", AnimatorParameterType::Trigger);
  d.AddState("Idle", 1.0f, true);
  d.AddState("Attack", 1.0f);
  d.AddState("Die", 1.0f);
  d.AddTransition("*", "Die").When("Die");
  d.AddTransition("*", "Attack").When("Attack").canTransitionToSelf = true;
  std::string err;
  auto c = AnimatorController::Create(d, &err);
  ASSERT_TRUE(c) << err;
  World world;
  Animator* a = world.CreateObject("a")->AddComponent<Animator>(c);
  a->SetTrigger("Attack");
  a->Tick(0.1f);
  a->Tick(0.4f);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Attack"));
  a->SetTrigger("Attack");  // restarts the swing
  a->Tick(0.1f);
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-4f);
  EXPECT_FALSE(a->GetBool("Attack"));
  a->SetTrigger("Die");
  a->Tick(0.1f);
  a->Tick(0.3f);
  a->SetTrigger("Die");  // no way from Die to Die: the trigger waits
  a->Tick(0.1f);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Die"));
  EXPECT_NEAR(a->GetCurrentStateInfo().normalizedTime, 0.5f, 1e-4f);
  EXPECT_TRUE(a->GetBool("Die"));
  a->SetTrigger("Attack");  // from Die through any state
  a->Tick(0.1f);
  EXPECT_TRUE(a->GetCurrentStateInfo().IsName("Attack"));
}

TEST_F(AnimatorTest, CrossFadeReachesTheTargetState) {
  world.Step(0.1f);
  anim->CrossFade("Die", 0.3f);
  world.Step(0.15f);
  EXPECT_TRUE(anim->IsInTransition());
  EXPECT_TRUE(In("Idle"));
  EXPECT_TRUE(anim->GetNextStateInfo().IsName("Die"));
  AnimatorPose pose = anim->Pose();
  EXPECT_EQ(pose.stateName, "Idle");
  EXPECT_EQ(pose.nextStateName, "Die");
  EXPECT_NEAR(pose.blend, 0.5f, 1e-3f);
  anim->CrossFade("Die", 0.3f);  // asked again while fading there: no restart
  world.Step(0.15f);
  EXPECT_FALSE(anim->IsInTransition());
  EXPECT_TRUE(In("Die"));
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-3f);

  anim->CrossFade(Animator::StringToHash("Armature|Running"), 0);  // at once
  EXPECT_TRUE(In("Armature|Running"));
  EXPECT_FALSE(anim->IsInTransition());
  anim->CrossFade("NoSuchState", 0.2f);  // logged and ignored
  EXPECT_TRUE(In("Armature|Running"));
}

TEST_F(AnimatorTest, SystemAttachesOncePerWorldAndTicksWithGameTime) {
  AnimatorSystem::Attach(world);
  AnimatorSystem::Attach(world);
  EXPECT_TRUE(AnimatorSystem::IsAttached(world));
  Time::Of(world).SetTimeScale(0.5f);
  world.Step(0.2f);
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.1f, 1e-5f);  // one tick of 0.1 s of game time
  anim->speed = 2;
  world.Step(0.2f);
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-5f);
  // Disabled animators stand still.
  anim->SetEnabled(false);
  world.Step(0.2f);
  EXPECT_NEAR(anim->GetCurrentStateInfo().normalizedTime, 0.3f, 1e-5f);
}

TEST(AnimatorHashTest, StringToHashIsStable) {
  // 32-bit FNV-1a reference values.
  static_assert(Animator::StringToHash("") == static_cast<int>(0x811c9dc5u));
  static_assert(Animator::StringToHash("a") == static_cast<int>(0xe40c292cu));
  static_assert(Animator::StringToHash("foobar") == static_cast<int>(0xbf9cf968u));
  std::vector<int> hashes;
  for (const char* n : {"hero_standing", "hero_running", "hero_dying", "hero_damage", "hero_happiness",
                        "hero_winning", "Attack", "Victory", "Die", "State", "Armature|Running"})
    hashes.push_back(Animator::StringToHash(n));
  std::sort(hashes.begin(), hashes.end());
  EXPECT_EQ(std::adjacent_find(hashes.begin(), hashes.end()), hashes.end());
}

}  // namespace
