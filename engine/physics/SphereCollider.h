#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::Sphere; }
  // Scaled by the largest axis of the transform's scale.
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
