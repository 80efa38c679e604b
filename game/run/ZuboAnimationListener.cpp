/*
 * Plays a step sound for each footstep event of the running clip.
 */
#include "game/run/ZuboAnimationListener.h"

#include "engine/anim/AnimationEvent.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"

void ZuboAnimationListener::OnFootStep1() { SoundManager::Play(world(), GameConfigs::STEP1_KEY, 1.0f); }
void ZuboAnimationListener::OnFootStep2() { SoundManager::Play(world(), GameConfigs::STEP2_KEY, 1.0f); }

void ZuboAnimationListener::OnAnimationEvent(const engine::AnimationEvent& e) {
  // These names must match the events that ZuboMasterAnimation::Controller adds to the running
  // state; other names are ignored.
  if (e.name == "OnFootStep1") OnFootStep1();
  else if (e.name == "OnFootStep2") OnFootStep2();
}
