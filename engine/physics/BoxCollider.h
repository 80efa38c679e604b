#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  ColliderShape Shape() const override { return ColliderShape::Box; }
  // Full edge lengths in local space, scaled by the transform.
  Vec3 Size() const { return size_; }
  void SetSize(Vec3 s) { size_ = s; ShapeChanged(); }

 private:
  Vec3 size_ = Vec3::One();
};

}  // namespace engine
