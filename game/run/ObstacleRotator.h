#pragma once
// One full turn about its local y axis per `time`.
#include "game/run/Obstacle.h"

class ObstacleRotator : public Obstacle {
 public:
  void Start() override;
};
