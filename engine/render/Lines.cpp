/*
 * Supplies points and world bounds for line strips and billboards, and builds random lightning
 * paths. WorldBounds goes through WorldPoint, so local and world-space lines are measured alike.
 */
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Billboard.h"
#include "engine/render/LineRenderer.h"

namespace engine {

void LineRenderer::SetPosition(int i, Vec3 p) {
  if (i < 0) return;
  // Writing past the end grows the line; skipped points are default ones until they are set.
  if (static_cast<size_t>(i) >= positions.size()) positions.resize(static_cast<size_t>(i) + 1);
  positions[static_cast<size_t>(i)] = p;
}

Vec3 LineRenderer::WorldPoint(int i) const {
  Vec3 p = positions[static_cast<size_t>(i)];
  return useWorldSpace ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::WorldBounds() const {
  if (positions.empty()) return {transform().Position(), {}};
  Vec3 lo = WorldPoint(0), hi = lo;
  for (int i = 1; i < positionCount(); ++i) {
    Vec3 w = WorldPoint(i);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), std::min(lo.z, w.z)};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), std::max(hi.z, w.z)};
  }
  // Half the wider end is added on each axis, because the strip can turn any way to face the
  // camera.
  float s = std::max(startWidth, endWidth) * 0.5f;
  return {(lo + hi) * 0.5f, (hi - lo) * 0.5f + Vec3{s, s, s}};
}

std::vector<Vec3> LineRenderer::JaggedBolt(Vec3 a, Vec3 b, int segments, float jitter, Rng& rng) {
  segments = std::max(1, segments);
  Vec3 d = b - a;
  // A nearly vertical bolt is crossed with Right, since crossing it with Up would give almost zero
  // length and no usable direction.
  Vec3 side = Vec3::Cross(d, std::fabs(d.Normalized().y) < 0.9f ? Vec3::Up() : Vec3::Right()).Normalized();
  Vec3 side2 = Vec3::Cross(d, side).Normalized();
  std::vector<Vec3> out;
  out.push_back(a);
  for (int i = 1; i < segments; ++i) {
    float t = static_cast<float>(i) / segments;
    // Jitter fades towards both ends so the bolt meets its end points.
    float k = jitter * std::sin(t * kPi);
    // With 4 segments the middle point gets the full jitter and its neighbours about 0.71 of it.
    out.push_back(a + d * t + side * (rng.Range(-1.0f, 1.0f) * k) + side2 * (rng.Range(-1.0f, 1.0f) * k));
  }
  out.push_back(b);
  return out;
}

Vec3 Billboard::WorldCenter() const { return transform().Position() + offset; }

Bounds Billboard::WorldBounds() const {
  float r = std::max(size.x, size.y) * 0.5f;
  return {WorldCenter(), {r, r, r}};
}

}  // namespace engine
