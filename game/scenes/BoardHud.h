#pragma once
// The minimal board-phase buttons until the start screen exists: buy warrior and buy archer with their
// prices, free badges and covers, and the fight button. They hide when the battle starts.
#include "engine/core/GameObject.h"

class BuyWarriorBtn;
class BuyArcherBtn;

struct BoardHudParts {
  engine::GameObject* root = nullptr;
  BuyWarriorBtn* warrior = nullptr;
  BuyArcherBtn* archer = nullptr;
  engine::GameObject* fight = nullptr;
};

class BoardHud {
 public:
  static BoardHudParts Build(engine::GameObject& canvas);
};
