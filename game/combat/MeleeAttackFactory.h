/*
 * Declares an AttackFactory whose CreateAttack gives the caller ownership.
 */
#pragma once
#include "game/combat/AttackFactory.h"

class MeleeAttackFactory : public AttackFactory {
 public:
  std::unique_ptr<IAttackable> CreateAttack(RangeAttackType rangeAttackType) override;
};
