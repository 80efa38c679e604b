#pragma once
// Scene queries and global settings of the physics of the current World.
//
// Results are deterministic: colliders that meet a query are listed in creation order (Collider::Order),
// the order in which their components were made; sphere-cast hits are sorted by distance, ties in creation
// order. Queries see transforms as they are at the call (moved objects are synced first) and skip
// colliders whose object is being destroyed. Layer masks select by the object's layer; the collision matrix
// (IgnoreLayerCollision) does not affect queries.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction { Collide, Ignore };

class Physics {
 public:
  static constexpr float kInfinity = 1e30f;

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = kDefaultRaycastLayers,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    return Raycast(Ray(origin, direction), hit, maxDistance, mask, triggers);
  }
  // Every collider whose shape meets the sphere, in creation order.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask = LayerMask::All(),
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  // Every collider the sphere meets moving from `origin` along `direction` over `maxDistance`, by distance.
  static std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction,
                                               float maxDistance = kInfinity, LayerMask mask = LayerMask::All(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
  static std::vector<RaycastHit> SphereCastAll(const Ray& ray, float radius, float maxDistance = kInfinity,
                                               LayerMask mask = LayerMask::All(),
                                               QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide) {
    return SphereCastAll(ray.origin, radius, ray.direction, maxDistance, mask, triggers);
  }

  // The collision matrix, shared by every world: ignored pairs neither collide nor report triggers.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);
  static bool LayersCollide(int a, int b) { return a >= 0 && a < 32 && b >= 0 && b < 32 && (matrix_[a] >> b & 1u); }
  static void ResetLayerCollisions();

  // Grows whenever the collision matrix changes, so simulations can judge their pairs again.
  static uint64_t LayerCollisionsVersion() { return matrixVersion_; }

  static Vec3 Gravity() { return gravity_; }
  static void SetGravity(Vec3 g) { gravity_ = g; }

 private:
  static inline uint32_t matrix_[32] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  static inline Vec3 gravity_{0, -9.81f, 0};
  static inline uint64_t matrixVersion_ = 0;
};

}  // namespace engine
