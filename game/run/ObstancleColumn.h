#pragma once
// Turns like ObstacleRotator: one full turn about local y per `time`.
#include "game/run/Obstacle.h"

class ObstancleColumn : public Obstacle {
 public:
  void Start() override;
};
