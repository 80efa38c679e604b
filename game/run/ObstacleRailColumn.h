#pragma once
// Slides its local x to the opposite side and back.
#include "game/run/Obstacle.h"

class ObstacleRailColumn : public Obstacle {
 public:
  void Start() override;
};
