#pragma once
// Draws a LightningBolt as a jagged line, redrawn every `redrawEvery` seconds so it crackles.
#include "engine/core/Component.h"
#include "engine/core/Random.h"

namespace engine {
class LineRenderer;
}
class LightningBolt;

class LightningBoltFx : public engine::Component {
 public:
  LightningBolt* bolt = nullptr;
  engine::LineRenderer* line = nullptr;

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Rng rng_{1};
  float sinceRedraw_ = 1e9f;
};
