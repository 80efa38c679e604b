/*
 * Builds the master's animator controller and plays its states by name. The public calls all go
 * through CrossFade, which records the state first and then fades if there is an animator. The
 * goal event brings Idle while the component is enabled.
 */
#include "game/run/ZuboMasterAnimation.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "game/run/ZuboMasterManager.h"

// Built on the first call and shared by all later ones. If creation fails, the error is logged
// once and each call returns null, with no second try.
std::shared_ptr<const engine::AnimatorController> ZuboMasterAnimation::Controller() {
  static std::shared_ptr<const engine::AnimatorController> c = [] {
    engine::AnimatorControllerDesc d;
    d.name = "ZuboMaster";
    d.defaultState = IdleState;
    d.AddState(IdleState, 1.4f, true);
    // Two strides, one foot down in each, in step with the pose's bob.
    d.AddState(RunState, 0.571f, true).AddEvent("OnFootStep1", 0.05f).AddEvent("OnFootStep2", 0.336f);
    d.AddState(DieState, 1.0f, false);
    d.AddState(HurtState, 0.5f, false);
    d.AddState(HappinessState, 0.667f, false);
    d.AddState(DanceVictoryState, 1.0f, true);
    std::string error;
    auto made = engine::AnimatorController::Create(d, &error);
    if (!made) engine::Log::Error("master animator controller: " + error);
    return made;
  }();
  return c;
}

void ZuboMasterAnimation::Start() {
  if (!animator) animator = GetComponentInChildren<engine::Animator>();
}

void ZuboMasterAnimation::OnEnable() {
  subs_ += ZuboMasterManager::OnSuccessRunner(world()).Subscribe([this] { Idle(); });
}

void ZuboMasterAnimation::OnDisable() { subs_.Clear(); }

void ZuboMasterAnimation::CrossFade(const std::string& name, float duration) {
  state = name;
  // Looked up here as well, so a call made before Start still reaches the animator.
  if (!animator) animator = GetComponentInChildren<engine::Animator>();
  if (animator) animator->CrossFade(name, duration);
}

// A fade of 0 switches at once, for poses that must answer immediately; Die and Dance blend over
// 0.3 instead.
void ZuboMasterAnimation::Idle() { CrossFade(IdleState, 0); }
void ZuboMasterAnimation::Run() { CrossFade(RunState, 0); }
void ZuboMasterAnimation::Hurt() { CrossFade(HurtState, 0); }
void ZuboMasterAnimation::Happy() { CrossFade(HappinessState, 0); }
void ZuboMasterAnimation::Die() { CrossFade(DieState, 0.3f); }
void ZuboMasterAnimation::Dance() { CrossFade(DanceVictoryState, 0.3f); }
