#pragma once
// A visual beam along the object's forward axis, cut where it meets a collider, with a hit effect
// there; it fades and removes itself. It deals no damage.
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class LineRenderer;
}

class BeamLazer : public engine::Component {
 public:
  float maxLength = 30;
  float duration = 0.5f;
  engine::LayerMask mask = engine::LayerMask::Layers({0, 8, 9});
  engine::LineRenderer* line = nullptr;
  engine::Template hitEffect;

  void Start() override;
  void Update() override;

 private:
  float age_ = 0;
  float width_ = 0;
};
