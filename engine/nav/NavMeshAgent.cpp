/*
 * Keeps the agent's requests as plain state and passes registration, destinations and warps to the
 * world's NavMesh, which is attached on enable and elsewhere only looked up.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
  if (registered_)
    if (NavMesh* nav = NavMesh::Find(gameObject().world())) nav->Forget(this);
}

void NavMeshAgent::OnEnable() { NavMesh::Attach(gameObject().world()).Register(this); }

void NavMeshAgent::OnDisable() {
  if (NavMesh* nav = NavMesh::Find(gameObject().world())) nav->Unregister(this);
}

bool NavMeshAgent::SetDestination(Vec3 target) {
  // Stored before the registration check, so Destination() returns the new target even when this
  // call fails.
  destination_ = target;
  NavMesh* nav = registered_ ? NavMesh::Find(gameObject().world()) : nullptr;
  return nav && nav->RequestDestination(this);
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  remaining_ = 0;
  // Off the mesh this also drops a reset still pending.
  resetPending_ = onMesh_;
}

void NavMeshAgent::SetIsStopped(bool stopped) { isStopped_ = stopped; }

bool NavMeshAgent::Warp(Vec3 position) {
  transform().SetPosition(position);
  if (!registered_) return false;
  if (NavMesh* nav = NavMesh::Find(gameObject().world())) nav->Warp(this);
  return onMesh_;
}

}  // namespace engine
