#pragma once
// The simulation behind the colliders and bodies of one World, on Bullet: a service of that world. Attach(world) hooks it into the
// world's fixed step (it is also attached by the first collider or body enabled in the world). Each fixed
// step: transforms that moved are copied to their colliders and bodies, the simulation advances by exactly
// one fixed step, dynamic bodies write their pose back to their transforms, and trigger contacts are
// compared with the previous step's: exits, then enters, then stays, pairs in creation order.
// A pair also exits when one side is disabled, deactivated or destroyed; that exit is delivered at once,
// while both colliders still exist.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsFwd.h"

namespace engine {

class World;

class PhysicsWorld {
 public:
  // Idempotent; the physics lives until the world is destroyed (it survives scene loads).
  static PhysicsWorld& Attach(World& world);
  static PhysicsWorld* Find(const World& world);

  // One fixed step (the world's FixedStep system calls this).
  void Step();
  // Copies moved transforms to the simulation; queries do this themselves.
  void SyncTransforms();

  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask, QueryTriggerInteraction t);
  std::vector<Collider*> OverlapSphere(Vec3 center, float radius, LayerMask mask, QueryTriggerInteraction t);
  std::vector<RaycastHit> SphereCastAll(Vec3 origin, float radius, Vec3 direction, float maxDistance,
                                        LayerMask mask, QueryTriggerInteraction t);

  // Opt-in timing of the library's share of the work, for benchmarks.
  struct Stats {
    int64_t steps = 0;
    int64_t queries = 0;
    double simulationSeconds = 0;  // inside Bullet's step
    double querySeconds = 0;       // whole queries
    double totalStepSeconds = 0;   // the whole fixed-step system
  };
  void SetProfiling(bool on) { profiling_ = on; }
  const Stats& GetStats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  int ColliderCount() const;
  int TriggerPairCount() const;

  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  struct Impl;

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class World;
  explicit PhysicsWorld(World& world);
  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* rb);
  void Unregister(Rigidbody* rb);
  // From destructors: leave without callbacks or rebuilding.
  void Forget(Collider* c);
  void Forget(Rigidbody* rb);
  void ColliderChanged(Collider* c, bool rebuild);
  void BodyChanged(Rigidbody* rb, bool rebuild);

  std::unique_ptr<Impl> impl_;
  Stats stats_;
  bool profiling_ = false;
};

}  // namespace engine
