#pragma once
// Throws an Arraw (or a pooled ToonBullet) from the fire point at the target's chest.
#include "game/combat/IAttackable.h"

class GreenArrowAttack : public IAttackable {
 public:
  void Attack(CharacterAttack& characterAttack, engine::GameObject* target) override;
};
