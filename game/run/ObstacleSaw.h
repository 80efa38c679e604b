#pragma once
// One full turn about its local z axis per `time` (3 s by default).
#include "game/run/Obstacle.h"

class ObstacleSaw : public Obstacle {
 public:
  ObstacleSaw() { time = 3; }
  void Start() override;
};
