#pragma once
// Draws a Laser's beam: a line from the shot back along its trail.
#include "engine/core/Component.h"

namespace engine {
class LineRenderer;
}
class Laser;

class LaserLineFx : public engine::Component {
 public:
  Laser* laser = nullptr;
  engine::LineRenderer* line = nullptr;

  void LateUpdate() override;
};
