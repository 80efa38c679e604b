#pragma once
// Swings its local rotation to (0, 0, -90) and back.
#include "game/run/Obstacle.h"

class ObstacleAxe : public Obstacle {
 public:
  void Start() override;
};
