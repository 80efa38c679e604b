#pragma once
// Receives the chest model's clip events: the opening sound, and the sparkle when it vanishes.
#include "engine/anim/AnimationEventListener.h"
#include "engine/core/Component.h"

class Chest3DAnimationListener : public engine::Component, public engine::AnimationEventListener {
 public:
  void OnAnimationEvent(const engine::AnimationEvent& e) override;
  void OnFinishOpening();
  void OnFinishChestDie();
};
