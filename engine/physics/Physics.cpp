/*
 * Forwards scene queries to the current PhysicsWorld and edits the static layer matrix. Without a
 * current physics world a raycast misses and the list queries come back empty.
 */
#include "engine/physics/Physics.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  // Cleared first, so a call without a physics world can't leave an earlier hit in place.
  hit = {};
  PhysicsWorld* pw = PhysicsWorld::Current();
  return pw && pw->Raycast(ray, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vec3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* pw = PhysicsWorld::Current();
  return pw ? pw->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

std::vector<RaycastHit> Physics::SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                               LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* pw = PhysicsWorld::Current();
  return pw ? pw->SphereCastAll(origin, radius, direction, maxDistance, mask, triggers)
            : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  // A pair already in the requested state returns before the version grows, sparing simulations a
  // needless recheck.
  if (LayersCollide(a, b) == !ignore) return;
  ++matrixVersion_;
  if (ignore) {
    // Both rows change to keep the matrix symmetric: ignoring 3 and 5 clears bit 5 of row 3 and
    // bit 3 of row 5.
    matrix_[a] &= ~(1u << b);
    matrix_[b] &= ~(1u << a);
  } else {
    matrix_[a] |= 1u << b;
    matrix_[b] |= 1u << a;
  }
}

// Layers outside 0-31 read as ignored, because LayersCollide is false for them.
bool Physics::GetIgnoreLayerCollision(int a, int b) { return !LayersCollide(a, b); }

void Physics::ResetLayerCollisions() {
  ++matrixVersion_;
  for (auto& m : matrix_) m = ~0u;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
