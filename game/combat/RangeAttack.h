#pragma once
#include "game/combat/CharacterAttack.h"

// The attack cycle of ranged units; its own Attack does nothing, the shot goes through `attackable`.
class RangeAttack : public CharacterAttack {
 public:
  void Attack(CharacterAttack&, engine::GameObject*) override {}
};
