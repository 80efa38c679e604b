#pragma once
// Shoots a Bullet from the fire point at the target's chest.
#include "game/combat/IAttackable.h"

class BatmanAttack : public IAttackable {
 public:
  void Attack(CharacterAttack& characterAttack, engine::GameObject* target) override;
};
