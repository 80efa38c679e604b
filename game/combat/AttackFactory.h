#pragma once
// Picks a unit's attack object once, when the unit is built, from its combat type and ranged kind.
#include <memory>

#include "game/combat/CombatType.h"
#include "game/combat/IAttackable.h"
#include "game/combat/RangeAttackType.h"

class AttackFactory {
 public:
  virtual ~AttackFactory() = default;
  // A melee or ranged factory; none for any other value.
  static std::unique_ptr<AttackFactory> Create(CombatType combatType);
  // None when the kind makes no attack object (such a unit swings but deals nothing).
  virtual std::unique_ptr<IAttackable> CreateAttack(RangeAttackType rangeAttackType) = 0;
};
