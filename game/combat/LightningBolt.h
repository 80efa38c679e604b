#pragma once
// A jagged bolt between two points, redrawn a few times a second so it crackles.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace engine {
class LineRenderer;
}

class LightningBolt : public engine::Component {
 public:
  engine::Vec3 StartPosition;
  engine::Vec3 EndPosition;
  int segments = 8;
  float jitter = 0.35f;
  float redrawEvery = 0.05f;
  engine::LineRenderer* line = nullptr;

  float Length() const { return engine::Vec3::Distance(StartPosition, EndPosition); }

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Rng rng_{1};
  float sinceRedraw_ = 1e9f;
};
