#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// Turns its object around its local up axis.
class SpinFx : public engine::Component {
 public:
  float degreesPerSecond = 90;
  void Update() override;
};
