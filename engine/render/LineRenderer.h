#pragma once
// A camera-facing strip through two or more points: beams, bolts, aiming lines.
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  std::vector<Vec3> positions;
  bool useWorldSpace = true;  // false: positions are in this object's local space
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::White(), endColor = Color::White();
  bool additive = true;  // glow look; false blends normally
  std::shared_ptr<Material> material;  // optional: its colour tints the line, its texture runs along it

  void SetPositions(std::vector<Vec3> p) { positions = std::move(p); }
  void SetPosition(int i, Vec3 p);
  int positionCount() const { return static_cast<int>(positions.size()); }
  void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::max(0, n))); }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  Vec3 WorldPoint(int i) const;
  Bounds WorldBounds() const override;

  // A lightning path from a to b: `segments` pieces, inner points pushed sideways by up to `jitter`.
  static std::vector<Vec3> JaggedBolt(Vec3 a, Vec3 b, int segments, float jitter, Rng& rng);
};

}  // namespace engine
