/*
 * Turns a unit's combat type and ranged kind into an attack object in two steps: Create picks the
 * factory, then CreateAttack on that factory builds a fresh object that the caller owns. The melee
 * factory ignores the ranged kind, while the ranged one switches on it. Either step can yield
 * null, so a caller has to check both results.
 */
#include "game/combat/AttackFactory.h"

#include "game/combat/BatmanAttack.h"
#include "game/combat/BeamLazerAttack.h"
#include "game/combat/GreenArrowAttack.h"
#include "game/combat/IronManAttack.h"
#include "game/combat/MeleeAttack.h"
#include "game/combat/MeleeAttackFactory.h"
#include "game/combat/RangeAttackFactory.h"

std::unique_ptr<AttackFactory> AttackFactory::Create(CombatType combatType) {
  switch (combatType) {
    case CombatType::Melee: return std::make_unique<MeleeAttackFactory>();
    case CombatType::Range: return std::make_unique<RangeAttackFactory>();
  }
  return nullptr;
}

std::unique_ptr<IAttackable> MeleeAttackFactory::CreateAttack(RangeAttackType) {
  return std::make_unique<MeleeAttack>();
}

std::unique_ptr<IAttackable> RangeAttackFactory::CreateAttack(RangeAttackType rangeAttackType) {
  switch (rangeAttackType) {
    case RangeAttackType::Batman: return std::make_unique<BatmanAttack>();
    case RangeAttackType::GreenArrow: return std::make_unique<GreenArrowAttack>();
    case RangeAttackType::IronMan: return std::make_unique<IronManAttack>();
    case RangeAttackType::BeamLazer: return std::make_unique<BeamLazerAttack>();
    case RangeAttackType::None:
    case RangeAttackType::SpiderMan: return nullptr;
  }
  return nullptr;
}
