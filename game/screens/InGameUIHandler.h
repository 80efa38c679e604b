#pragma once
// The battle HUD: the skill buttons, the pause and speed buttons. No skills on the first level.
#include <vector>

#include "game/screens/UIScreen.h"

class InGameUIHandler : public UIScreen {
 public:
  // The skill buttons' objects.
  std::vector<engine::GameObject*> skills;
  void TurnOn() override;

 protected:
  engine::Routine OnTurnOn() override;
};
