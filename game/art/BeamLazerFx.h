#pragma once
// Draws a BeamLazer: a line from its start to where it was cut, thinning as the beam fades.
#include "engine/core/Component.h"

namespace engine {
class LineRenderer;
}
class BeamLazer;

class BeamLazerFx : public engine::Component {
 public:
  BeamLazer* beam = nullptr;
  engine::LineRenderer* line = nullptr;
  float width = 0.35f;

  void LateUpdate() override;
};
