#pragma once
// The navigation mesh of one World (Recast) and the crowd that moves its agents (DetourCrowd).
// Attach(world) hooks the crowd into the frame: it runs in FramePhase::Animators at order -10, that is after
// Update, the frame routines and the tweens, so destinations set in Update move agents in the same frame
// and animators see the new velocity. Agents advance by the scaled frame time.
// Building again (a new arena) replaces the mesh; enabled agents are put back on the new one where they
// stand and keep their destinations.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/nav/NavFwd.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class World;
class GameObject;

class NavMesh {
 public:
  static NavMesh& Attach(World& world);  // idempotent; lives until the world is destroyed
  static NavMesh* Find(const World& world);

  bool Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings = {});
  // Builds from every active NavMeshSource under `root`, or in the whole world when root is null.
  bool BuildFromSources(const GameObject* root = nullptr, const NavMeshBuildSettings& settings = {});
  void Clear();
  bool HasMesh() const;
  int PolygonCount() const;
  const NavMeshBuildSettings& Settings() const;

  // The nearest point on the mesh within `maxDistance` (horizontally and vertically).
  bool SamplePosition(Vec3 point, float maxDistance, Vec3& hit) const;
  // Corner points of the shortest path, start and end included; false when no path joins them.
  bool CalculatePath(Vec3 from, Vec3 to, std::vector<Vec3>& corners) const;

  // Moves the agents by dt seconds (the world's system calls this with the frame time).
  void Tick(float dt);

  // How often paths, neighbours and avoidance are planned (default 20 per second; 0 = every tick). Agents
  // still move every tick, along the velocities last planned.
  void SetPlanningRate(float hz);
  float PlanningRate() const;

  struct Stats {
    int64_t ticks = 0;
    double detourSeconds = 0;  // crowd updates, mesh look-ups and the agents' requests
    double tickSeconds = 0;    // whole ticks
  };
  void SetProfiling(bool on) { profiling_ = on; }
  const Stats& GetStats() const { return stats_; }
  void ResetStats() { stats_ = {}; }
  int AgentCount() const;

  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  struct Impl;

 private:
  friend class NavMeshAgent;
  friend class World;
  explicit NavMesh(World& world);
  void Register(NavMeshAgent* a);
  void Unregister(NavMeshAgent* a);
  void Forget(NavMeshAgent* a);
  bool RequestDestination(NavMeshAgent* a);
  void Warp(NavMeshAgent* a);

  std::unique_ptr<Impl> impl_;
  Stats stats_;
  bool profiling_ = false;
};

}  // namespace engine
