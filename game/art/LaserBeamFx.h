#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class LineRenderer;
}

// A glowing beam between two world points (core + halo lines), its width pulsing.
class LaserBeamFx : public engine::Component {
 public:
  engine::Vec3 start, end;
  bool followForward = false;  // true: the beam runs `length` along the object's forward from its position
  float length = 30;
  float width = 0.35f;
  float pulse = 0.35f;   // fraction of the width
  float pulseSpeed = 14; // radians per second
  void SetPoints(engine::Vec3 a, engine::Vec3 b) { start = a; end = b; }
  void Awake() override;
  void LateUpdate() override;
  engine::LineRenderer* core = nullptr;
  engine::LineRenderer* halo = nullptr;

 private:
  float t_ = 0;
};
