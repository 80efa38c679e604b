/*
 * Declares a bolt whose owner sets the ends and the two optional lines, while the component
 * redraws them itself.
 */
#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class LineRenderer;
}

// A lightning bolt from startPosition to endPosition, re-jagged every few frames.
class ElectricBoltFx : public engine::Component {
 public:
  engine::Vec3 startPosition, endPosition;
  int segments = 10;
  float jitter = 0.6f;
  // Counted in frames, not seconds.
  int refreshFrames = 3;
  void Awake() override;
  void LateUpdate() override;
  engine::LineRenderer* core = nullptr;
  engine::LineRenderer* halo = nullptr;

 private:
  void Jag();
  engine::Rng rng_{7};
  // Holds segments + 1 entries, in units of the kick size.
  std::vector<engine::Vec3> offsets_;
  int frame_ = 0;
};
