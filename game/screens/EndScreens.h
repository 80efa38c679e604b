#pragma once
// Builds the screens of the end of a level in the screen column: end-of-game with its win and lose
// screens, the chest screen and the key counter; and, apart (it goes over the run's HUD), the run-phase
// lose screen. All start hidden except the key counter, which waits off the edge.
#include "engine/core/GameObject.h"

class EndGameUIHandler;
class GameWinUIHandler;
class GameLoseUIHandler;
class OpenChestUIHandler;
class LoseRunnerUIHandler;
class HaveKeyUIController;

struct EndScreenParts {
  EndGameUIHandler* endGame = nullptr;
  GameWinUIHandler* win = nullptr;
  GameLoseUIHandler* lose = nullptr;
  OpenChestUIHandler* chest = nullptr;
  HaveKeyUIController* haveKey = nullptr;
};

struct EndScreens {
  static EndScreenParts Build(engine::Transform& frame);
  static LoseRunnerUIHandler* BuildLoseRunner(engine::Transform& frame);
};
