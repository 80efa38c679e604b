#pragma once
// Swings like the axe: local rotation to (0, 0, -90) and back.
#include "game/run/Obstacle.h"

class ObstacleHammer : public Obstacle {
 public:
  void Start() override;
};
