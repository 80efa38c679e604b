#pragma once
#include "engine/anim/AnimationEvent.h"

namespace engine {

// Implemented by components on the animator's object or its children to receive its clip events.
class AnimationEventListener {
 public:
  virtual ~AnimationEventListener() = default;
  virtual void OnAnimationEvent(const AnimationEvent& e) = 0;
};

}  // namespace engine
