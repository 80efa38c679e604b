#pragma once
// A simpler swipe steering: each frame a held finger's horizontal movement moves the master's road
// offset directly (no joystick, no run start). A scene may put it on the avatar beside ZuboMasterMovement.
#include "engine/core/Component.h"

namespace engine {
class SplineFollower;
}

class TouchInputController : public engine::Component {
 public:
  engine::SplineFollower* splineFollower = nullptr;
  float unitsPerPixel = 0.0255f;
  float maxOffset = 7.5f;

  void Update() override;
};
