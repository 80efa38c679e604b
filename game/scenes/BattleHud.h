#pragma once
// The minimal battle HUD until the screens are built: the two skill buttons (charges, cooldown fill and
// countdown, advertisement marker), shown from the start of the battle, and the skill manager with the
// meteor and electric-ball templates aimed at the board's centre.
#include "engine/core/GameObject.h"

class MeteoriteSkill;
class ElectricBallSkill;
class SkillManager;

struct BattleHudParts {
  engine::GameObject* root = nullptr;
  MeteoriteSkill* meteorite = nullptr;
  ElectricBallSkill* heal = nullptr;
  SkillManager* skills = nullptr;
};

class BattleHud {
 public:
  static BattleHudParts Build(engine::GameObject& canvas);
};
