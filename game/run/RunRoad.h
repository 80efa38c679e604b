#pragma once
// The level's road: its spline (trigger group 0: trigger 0 is the goal, the rest are checkpoints), the
// point the run camera follows, and the road surface's renderer.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class SplineComputer;
class MeshRenderer;
class Material;
}  // namespace engine

class RunRoad : public engine::Component {
 public:
  engine::SplineComputer* splineComputer = nullptr;
  engine::Transform* camLook = nullptr;
  engine::MeshRenderer* rumMapRender = nullptr;

  void Start() override;
  void SetRunMapMaterial(std::shared_ptr<engine::Material> material);
};
