#pragma once
// The end-of-game screen: opened by the router 2 s after the match ends; may show an interstitial, then
// half a second later the win or the lose screen.
#include "game/screens/UIScreen.h"

class GameWinUIHandler;
class GameLoseUIHandler;

class EndGameUIHandler : public UIScreen {
 public:
  GameWinUIHandler* gameWinUIHandler = nullptr;
  GameLoseUIHandler* gameLoseUIHandler = nullptr;

  void NewGame();

 protected:
  engine::Routine OnTurnOn() override;
};
