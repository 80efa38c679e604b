#include "game/run/ZuboMasterAnimation.h"

#include "engine/anim/Animator.h"
#include "game/run/ZuboMasterManager.h"

void ZuboMasterAnimation::Start() {
  if (!animator) animator = GetComponentInChildren<engine::Animator>();
}

void ZuboMasterAnimation::OnEnable() {
  subs_ += ZuboMasterManager::OnSuccessRunner.Subscribe([this] { Idle(); });
}

void ZuboMasterAnimation::OnDisable() { subs_.Clear(); }

void ZuboMasterAnimation::CrossFade(const std::string& name, float duration) {
  state = name;
  if (!animator) animator = GetComponentInChildren<engine::Animator>();
  if (animator) animator->CrossFade(name, duration);
}

void ZuboMasterAnimation::Idle() { CrossFade(IdleState, 0); }
void ZuboMasterAnimation::Run() { CrossFade(RunState, 0); }
void ZuboMasterAnimation::Hurt() { CrossFade(HurtState, 0); }
void ZuboMasterAnimation::Happy() { CrossFade(HappinessState, 0); }
void ZuboMasterAnimation::Die() { CrossFade(DieState, 0.3f); }
void ZuboMasterAnimation::Dance() { CrossFade(DanceVictoryState, 0.3f); }
