#pragma once
// The opposing master beyond the board: falls when the player wins, dances when the player loses.
#include "game/run/ZuboMasterAnimation.h"

class MasterEnemyAnimation : public ZuboMasterAnimation {
 public:
  void OnEnable() override;
};
