#pragma once
// Fires a visual beam from the fire point; it deals no damage.
#include "game/combat/IAttackable.h"

class BeamLazerAttack : public IAttackable {
 public:
  void Attack(CharacterAttack& characterAttack, engine::GameObject* target) override;
};
