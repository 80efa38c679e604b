#pragma once
// What the unit code needs from a model: its animator, attack-event listener, fire point and material work.
#include "engine/core/Component.h"

namespace engine {
class Animator;
}
class AnimationControllerListener;
class VisualFXController;

class ModelInfor : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  AnimationControllerListener* animationControllerListener = nullptr;
  engine::Transform* firePoint = nullptr;
  engine::Transform* healthBarPoint = nullptr;  // just above the head; the bar rides here
  VisualFXController* visualFXController = nullptr;
};
