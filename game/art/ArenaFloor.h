#pragma once
// Marks the walkable floor of an arena: the board surface the units walk on during the battle.
// The navigation code reads the bounds (an axis-aligned box, top at `height`) to build its mesh.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class ArenaFloor : public engine::Component {
 public:
  engine::Vec3 min{-10, 0, -14};  // world space
  engine::Vec3 max{10, 0, 14};
  float height = 0;  // world height of the walkable surface
  bool walkable = true;

  bool Contains(engine::Vec3 p) const { return p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z; }

  void OnEnable() override;
  void OnDisable() override;
  // Enabled floors, in the order they were enabled.
  static const std::vector<ArenaFloor*>& All() { return all_; }

 private:
  static inline std::vector<ArenaFloor*> all_;
};
