#pragma once
// The battle HUD: the skill buttons, the pause and speed buttons. No skills on the first level.
#include <vector>

#include "game/screens/UIScreen.h"

class SkillButton;

class InGameUIHandler : public UIScreen {
 public:
  std::vector<SkillButton*> skills;
  void TurnOn() override;

 protected:
  engine::Routine OnTurnOn() override;
};
