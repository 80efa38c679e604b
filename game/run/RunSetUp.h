#pragma once
// Lays the level's road once the level set-up has placed it: the spline with its triggers, RunRoad and
// the road's items, then hands the road to the master and wakes the opposing master of the map.
#include <functional>

#include "engine/core/Component.h"

struct RoadTemplate;

class RunSetUp : public engine::Component {
 public:
  // Looks of the road and of the opposing master, set by the scene builder where looks are shown.
  std::function<void(engine::GameObject& road, const RoadTemplate& data)> dressRoad;
  std::function<void(engine::GameObject& enemyMaster)> dressEnemyMaster;

  void Update() override;
  bool Done() const { return done_; }

 private:
  bool done_ = false;
};
