#pragma once
// On the master's model: the running clip's footstep events.
#include "engine/anim/AnimationEventListener.h"
#include "engine/core/Component.h"

class ZuboAnimationListener : public engine::Component, public engine::AnimationEventListener {
 public:
  void OnFootStep1();
  void OnFootStep2();
  void OnFootstep() {}
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
