/*
 * Runs builds on the world's single NavMesh, so a surface that builds later replaces the mesh of
 * an earlier one.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"

namespace engine {

bool NavMeshSurface::BuildNavMesh() {
  NavMesh& mesh = NavMesh::Attach(gameObject().world());
  return mesh.BuildFromSources(collect_ == Collect::Children ? &gameObject() : nullptr, settings_);
}

void NavMeshSurface::Start() {
  if (buildOnStart_) BuildNavMesh();
}

}  // namespace engine
