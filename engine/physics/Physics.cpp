/*
 * Passes scene queries on to the world's PhysicsWorld and edits its PhysicsSettings. Queries look
 * the PhysicsWorld up without creating it, so a world that has none reports no hits. Matrix edits
 * raise matrixVersion, which PhysicsWorld compares with its own copy before a step to pair its
 * objects again.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsSettings& PhysicsSettings::Of(World& world) {
  if (auto* s = world.Find<PhysicsSettings>()) return *s;
  return world.Emplace<PhysicsSettings>();
}

const PhysicsSettings& PhysicsSettings::Of(const World& world) {
  // A const world cannot be given settings, so until some exist reads share these defaults.
  static const PhysicsSettings defaults;
  const auto* s = world.Find<PhysicsSettings>();
  return s ? *s : defaults;
}

bool Physics::Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask,
                      QueryTriggerInteraction triggers) {
  // Cleared before the lookup, so no earlier hit survives when there is no PhysicsWorld.
  hit = {};
  PhysicsWorld* pw = PhysicsWorld::Find(world);
  return pw && pw->Raycast(ray, hit, maxDistance, mask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(const World& world, Vec3 center, float radius, LayerMask mask,
                                              QueryTriggerInteraction triggers) {
  PhysicsWorld* pw = PhysicsWorld::Find(world);
  return pw ? pw->OverlapSphere(center, radius, mask, triggers) : std::vector<Collider*>{};
}

std::vector<RaycastHit> Physics::SphereCastAll(const World& world, Vec3 origin, float radius, Vec3 direction,
                                               float maxDistance, LayerMask mask, QueryTriggerInteraction triggers) {
  PhysicsWorld* pw = PhysicsWorld::Find(world);
  return pw ? pw->SphereCastAll(origin, radius, direction, maxDistance, mask, triggers)
            : std::vector<RaycastHit>{};
}

void Physics::IgnoreLayerCollision(World& world, int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  PhysicsSettings& s = PhysicsSettings::Of(world);
  // An unchanged pair returns early, since a new version takes every object out of the simulation
  // and back in.
  if (s.LayersCollide(a, b) == !ignore) return;
  ++s.matrixVersion;
  if (ignore) {
    // LayersCollide reads one row, so both must agree: ignoring 2 and 5 clears bit 5 of row 2 and
    // bit 2 of row 5.
    s.matrix[a] &= ~(1u << b);
    s.matrix[b] &= ~(1u << a);
  } else {
    s.matrix[a] |= 1u << b;
    s.matrix[b] |= 1u << a;
  }
}

// A layer outside 0-31 counts as ignored, because LayersCollide is false for it.
bool Physics::GetIgnoreLayerCollision(const World& world, int a, int b) { return !LayersCollide(world, a, b); }

void Physics::ResetLayerCollisions(World& world) {
  PhysicsSettings& s = PhysicsSettings::Of(world);
  ++s.matrixVersion;
  for (auto& m : s.matrix) m = ~0u;
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->AttachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace engine
