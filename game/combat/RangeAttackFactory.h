/*
 * Declares the factory that turns a RangeAttackType into an attack object owned by the caller.
 */
#pragma once
#include "game/combat/AttackFactory.h"

class RangeAttackFactory : public AttackFactory {
 public:
  std::unique_ptr<IAttackable> CreateAttack(RangeAttackType rangeAttackType) override;
};
