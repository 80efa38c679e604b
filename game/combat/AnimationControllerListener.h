#pragma once
// On each model: turns the attack clip's hit event into the unit's blow.
#include "engine/anim/AnimationEventListener.h"
#include "engine/core/Component.h"

class CharacterAttack;

class AnimationControllerListener : public engine::Component, public engine::AnimationEventListener {
 public:
  static constexpr const char* kHitEvent = "OnPunchEnd";

  CharacterAttack* characterAttack = nullptr;

  void OnPunchEnd();
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
};
