#pragma once
// The floating text a hit on a monster shows, on the object taken from the money-text pool.
#include "engine/core/Math.h"

class IFloatingCoinText {
 public:
  virtual ~IFloatingCoinText() = default;
  virtual void SetUpAndFly(engine::Vec3 pos, double numCoin, int level) = 0;
};
