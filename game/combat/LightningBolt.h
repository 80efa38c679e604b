#pragma once
// A jagged bolt between two points; the art redraws it a few times a second so it crackles.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

class LightningBolt : public engine::Component {
 public:
  engine::Vec3 StartPosition;
  engine::Vec3 EndPosition;
  int segments = 8;
  float jitter = 0.35f;
  float redrawEvery = 0.05f;

  float Length() const { return engine::Vec3::Distance(StartPosition, EndPosition); }
};
