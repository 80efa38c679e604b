#pragma once
// Internal to engine/physics (includes Bullet): the simulated side of one collider.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine::detail {

// The collider in world space, for exact overlap tests.
struct WorldShape {
  ColliderShape kind = ColliderShape::Box;
  Vec3 center;
  Quat rotation;
  Vec3 half;         // box half extents
  float radius = 0;  // sphere and capsule
  Vec3 p0, p1;       // capsule segment
};

struct PhysicsProxy {
  PhysicsWorld::Impl* impl = nullptr;
  Collider* collider = nullptr;
  Ref<Collider> ref;
  GameObject* go = nullptr;
  const Transform* xf = nullptr;  // go's transform, read on every sync
  uint64_t order = 0;
  Rigidbody* carried = nullptr;  // the body this collider simulates
  Ref<Rigidbody> attached;       // the body on this object or an ancestor
  uint32_t bodyKey = 0;          // non-zero when attached; colliders of one body never meet
  bool dynamic = false;          // simulates a non-kinematic body
  bool trigger = false;          // as last put in the world
  int layer = 0;                 // the object's layer as last put in the world
  bool aabbStale = true;         // moved since its bounding box was last computed
  std::unique_ptr<btCollisionShape> shape;
  std::unique_ptr<btCollisionObject> object;
  WorldShape world;
  bool worldStale = false;  // the body moved it in the step; `world` is worked out again when a query needs it
  Vec3 scale{1, 1, 1};
  uint64_t version = 0;  // transform version last copied
  bool shapeDirty = true;
  // A kinematic body's velocity from the poses of its last step, worked out when someone asks: only
  // contacts with solid dynamic bodies need it at once.
  bool kinematicPending = false;
  float kinematicDt = 0;
  btTransform kinematicFrom, kinematicTo;

  void ResolveKinematicVelocity() {
    if (!kinematicPending) return;
    kinematicPending = false;
    auto* b = btRigidBody::upcast(object.get());
    if (!b) return;
    // Bullet's own computation, on the poses it would have used then.
    const btTransform now = b->getWorldTransform(), before = b->getInterpolationWorldTransform();
    b->setInterpolationWorldTransform(kinematicFrom);
    b->setWorldTransform(kinematicTo);
    b->saveKinematicState(kinematicDt);
    b->setWorldTransform(now);
    b->setInterpolationWorldTransform(before);
  }
};

}  // namespace engine::detail
