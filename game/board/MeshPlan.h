#pragma once
// The board surface: one rectangle just above the bottom face of the grid plane's box collider.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class MeshRenderer;
class BoxCollider;
}  // namespace engine

class MeshPlan : public engine::Component {
 public:
  std::array<engine::Vec3, 4> newVertices{};
  std::array<uint32_t, 6> newTriangles{};
  std::shared_ptr<engine::Mesh> mesh;
  engine::MeshRenderer* meshFilter = nullptr;
  float parentSize = 1;
  engine::BoxCollider* boxCollider = nullptr;
  float sizeX = 0, sizeY = 0, sizeZ = 0;

  void Start() override;
};
