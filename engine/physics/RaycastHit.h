#pragma once
#include "engine/core/Math.h"
#include "engine/physics/PhysicsFwd.h"

namespace engine {

class Transform;

struct RaycastHit {
  Vec3 point;
  Vec3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  // A sphere cast that starts inside a collider reports it at distance 0 with point (0, 0, 0) and the normal
  // opposite to the cast direction, and sets this.
  bool startedInside = false;

  Rigidbody* rigidbody() const;
  Transform* transform() const;
};

}  // namespace engine
