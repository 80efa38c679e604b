#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::Capsule; }
  float Radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; ShapeChanged(); }
  // Total height including both caps; never less than two radii.
  float Height() const { return height_; }
  void SetHeight(float h) { height_ = h; ShapeChanged(); }
  // Axis of the capsule: 0 = X, 1 = Y, 2 = Z.
  int Direction() const { return direction_; }
  void SetDirection(int d) { direction_ = d < 0 || d > 2 ? 1 : d; ShapeChanged(); }

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
  int direction_ = 1;
};

}  // namespace engine
