#pragma once
// Base of the shapes that take part in physics. A collider joins the simulation while it is enabled and its
// object is active; without a Rigidbody on its object or an ancestor it is a static collider that follows its
// transform. Triggers report contacts through Component::OnTriggerEnter / OnTriggerExit / OnTriggerStay on
// every active and enabled component of both objects, as long as at least one side has a Rigidbody.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsFwd.h"

namespace engine {

enum class ColliderShape { Box, Sphere, Capsule };

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool IsTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool on);
  // Centre of the shape in the object's local space.
  Vec3 Center() const { return center_; }
  void SetCenter(Vec3 c);

  virtual ColliderShape Shape() const = 0;
  // The Rigidbody on this object or the nearest ancestor, if any.
  Rigidbody* AttachedRigidbody() const;
  // Creation order; queries that return several colliders list them by it.
  uint64_t Order() const { return order_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  Vec3 center_;
  bool isTrigger_ = false;
  uint64_t order_;
  detail::PhysicsProxy* proxy_ = nullptr;
};

}  // namespace engine
