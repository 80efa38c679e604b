#pragma once
// The highlight of the cell under a dragged unit: a flat 4 x 4 square centred on its object.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Mesh;
class MeshRenderer;
}  // namespace engine

class MeshCell : public engine::Component {
 public:
  std::array<engine::Vec3, 4> newVertices{};
  std::array<uint32_t, 6> newTriangles{};
  std::shared_ptr<engine::Mesh> mesh;
  engine::MeshRenderer* meshFilter = nullptr;

  void Start() override;
};
