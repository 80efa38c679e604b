#pragma once
// Builds the world's navigation mesh from the NavMeshSource components under its object (an arena), or
// from every source in the world. Call BuildNavMesh after placing a new arena.
#include "engine/core/Component.h"
#include "engine/nav/NavMeshGeometry.h"

namespace engine {

class NavMeshSurface : public Component {
 public:
  enum class Collect { Children, All };

  NavMeshBuildSettings& Settings() { return settings_; }
  Collect CollectObjects() const { return collect_; }
  void SetCollectObjects(Collect c) { collect_ = c; }
  // Builds when it starts, unless switched off before.
  bool BuildOnStart() const { return buildOnStart_; }
  void SetBuildOnStart(bool on) { buildOnStart_ = on; }

  bool BuildNavMesh();
  void Start() override;

 private:
  NavMeshBuildSettings settings_;
  Collect collect_ = Collect::Children;
  bool buildOnStart_ = true;
};

}  // namespace engine
