#pragma once
#include "game/scenes/SkillButton.h"

// The heal skill (its button shows the electric ball).
class ElectricBallSkill : public SkillButton {
 public:
  int Amount() const override;
  void SetAmount(int v) override;
  void MeteoriteAttack() override;
};
