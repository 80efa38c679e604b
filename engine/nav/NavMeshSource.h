#pragma once
// Marks an object's geometry as walkable ground (or ground with obstacles on it) for NavMesh builds:
// a box (the default, local centre 0 and size 1, scaled by the transform) or a triangle mesh.
#include <vector>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshSource : public Component {
 public:
  enum class Kind { Box, Mesh };

  void SetBox(Vec3 center, Vec3 size) { kind_ = Kind::Box; center_ = center; size_ = size; }
  void SetMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    kind_ = Kind::Mesh;
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
  }
  Kind GetKind() const { return kind_; }
  Vec3 Center() const { return center_; }
  Vec3 Size() const { return size_; }

  // Appends this source in world space.
  void Collect(NavMeshGeometry& out) const;

 private:
  Kind kind_ = Kind::Box;
  Vec3 center_;
  Vec3 size_ = Vec3::One();
  std::vector<Vec3> vertices_;
  std::vector<int> indices_;
};

}  // namespace engine
