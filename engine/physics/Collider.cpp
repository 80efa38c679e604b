/*
 * Ties a collider's lifetime and edits to its world's PhysicsWorld: enabling registers it, and
 * edits are reported only while proxy_ is set, otherwise they just stay in the fields.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {
uint64_t g_nextColliderOrder = 1;
}

Collider::Collider() : order_(g_nextColliderOrder++) {}

Collider::~Collider() {
  if (proxy_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->Forget(this);
}

void Collider::OnEnable() { PhysicsWorld::Attach(gameObject().world()).Register(this); }

void Collider::OnDisable() {
  if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->Unregister(this);
}

void Collider::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  // Passes false where ShapeChanged passes true, since the geometry stays the same.
  if (proxy_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->ColliderChanged(this, false);
}

void Collider::SetCenter(Vec3 c) {
  center_ = c;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (proxy_)
    if (PhysicsWorld* pw = PhysicsWorld::Find(gameObject().world())) pw->ColliderChanged(this, true);
}

Rigidbody* Collider::AttachedRigidbody() const {
  // The walk starts at the collider's own object, so a body there wins over one on a parent.
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (auto* rb = t->gameObject().GetComponent<Rigidbody>()) return rb;
  return nullptr;
}

}  // namespace engine
