#pragma once
// Scene queries and settings of the physics of one World.
//
// Results are deterministic: colliders that meet a query are listed in creation order (Collider::Order),
// the order in which their components were made; sphere-cast hits are sorted by distance, ties in creation
// order. Queries see transforms as they are at the call (moved objects are synced first) and skip
// colliders whose object is being destroyed. Layer masks select by the object's layer; the collision matrix
// (IgnoreLayerCollision) does not affect queries.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class World;

enum class QueryTriggerInteraction { Collide, Ignore };

// A world's collision matrix and gravity (Physics::IgnoreLayerCollision and friends), made on first use.
struct PhysicsSettings {
  uint32_t matrix[32] = {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
                         ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  Vec3 gravity{0, -9.81f, 0};
  uint64_t matrixVersion = 0;  // grows whenever the matrix changes

  bool LayersCollide(int a, int b) const { return a >= 0 && a < 32 && b >= 0 && b < 32 && (matrix[a] >> b & 1u); }
  static PhysicsSettings& Of(World& world);
  static const PhysicsSettings& Of(const World& world);  // the defaults when the world has none yet
};

// Scene queries and settings of one world's physics.
class Physics {
 public:
  static constexpr float kInfinity = 1e30f;

  static bool Raycast(const World& world, const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(const World& world, Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    return Raycast(world, Ray(origin, direction), hit, maxDistance, mask, triggers);
  }
  // Every collider whose shape meets the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(const World& world, Vec3 center, float radius,
                                              LayerMask mask = LayerMask::All(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Every collider the sphere meets moving from `origin` along `direction` over `maxDistance`, by distance.
  static std::vector<RaycastHit> SphereCastAll(const World& world, Vec3 origin, float radius, Vec3 direction,
                                               float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<RaycastHit> SphereCastAll(const World& world, const Ray& ray, float radius,
                                               float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    return SphereCastAll(world, ray.origin, radius, ray.direction, maxDistance, mask, triggers);
  }

  // The world's collision matrix: ignored pairs neither collide nor report triggers.
  static void IgnoreLayerCollision(World& world, int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(const World& world, int a, int b);
  static bool LayersCollide(const World& world, int a, int b) { return PhysicsSettings::Of(world).LayersCollide(a, b); }
  static void ResetLayerCollisions(World& world);

  static Vec3 Gravity(const World& world) { return PhysicsSettings::Of(world).gravity; }
  static void SetGravity(World& world, Vec3 g) { PhysicsSettings::Of(world).gravity = g; }
};

}  // namespace engine
