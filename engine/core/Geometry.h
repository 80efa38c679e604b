#pragma once
#include <cmath>

#include "engine/core/Math.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};  // unit length
  Ray() = default;
  Ray(Vec3 o, Vec3 d) : origin(o), direction(d.Normalized()) {}
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// The points p with Dot(normal, p) + distance == 0.
struct Plane {
  Vec3 normal{0, 1, 0};
  float distance = 0;
  Plane() = default;
  Plane(Vec3 inNormal, Vec3 inPoint) : normal(inNormal.Normalized()), distance(-Vec3::Dot(normal, inPoint)) {}
  Plane(Vec3 inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
  float GetDistanceToPoint(Vec3 p) const { return Vec3::Dot(normal, p) + distance; }
  // True when the ray meets the plane in front of its origin; `enter` is the distance along the ray
  // (0 when parallel, negative when the plane lies behind).
  bool Raycast(const Ray& ray, float& enter) const {
    float denom = Vec3::Dot(ray.direction, normal);
    float num = -Vec3::Dot(ray.origin, normal) - distance;
    if (std::fabs(denom) < 1e-7f) {
      enter = 0;
      return false;
    }
    enter = num / denom;
    return enter > 0;
  }
};

}  // namespace engine
