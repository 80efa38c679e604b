#pragma once
// Shoots a Laser (or an Electric bolt) from the fire point at the target's chest.
#include "game/combat/IAttackable.h"

class IronManAttack : public IAttackable {
 public:
  void Attack(CharacterAttack& characterAttack, engine::GameObject* target) override;
};
