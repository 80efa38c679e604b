#pragma once
// A direct blow on the target: damage, a hit effect 70 % of the way from the fire point, a punch sound.
#include "game/combat/IAttackable.h"

class MeleeAttack : public IAttackable {
 public:
  void Attack(CharacterAttack& characterAttack, engine::GameObject* target) override;
};
