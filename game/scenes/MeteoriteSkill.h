/*
 * Overrides the amount accessors and the meteorite attack of SkillButton.
 */
#pragma once
#include "game/scenes/SkillButton.h"

class MeteoriteSkill : public SkillButton {
 public:
  int Amount() const override;
  void SetAmount(int v) override;
  void MeteoriteAttack() override;
};
