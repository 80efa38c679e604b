#pragma once
// World-space triangles to build a navigation mesh from.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct NavMeshGeometry {
  std::vector<Vec3> vertices;
  std::vector<int> indices;  // three per triangle, clockwise seen from above (the engine's front faces)

  // A solid box: its top is walkable, its sides block.
  void AddBox(const Mat4& localToWorld, Vec3 center, Vec3 size);
  void AddMesh(const Mat4& localToWorld, const std::vector<Vec3>& verts, const std::vector<int>& tris);
  bool Empty() const { return indices.size() < 3; }
};

// Recast's build values in world units; the defaults suit units about two high and one wide.
struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2.0f;
  float agentMaxClimb = 0.4f;
  float agentMaxSlope = 45.0f;  // degrees
  float cellSize = 0.2f;
  float cellHeight = 0.1f;
  float minRegionArea = 2.0f;  // square units; smaller islands are dropped
};

}  // namespace engine
