#pragma once
// The authored definition of one unit kind, known everywhere by its unit name (`nameChar`).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/board/HeroMeleeType.h"
#include "game/board/HeroRangeType.h"
#include "game/board/MonsterMeleeType.h"
#include "game/board/MonsterRangeType.h"
#include "game/combat/AttackKind.h"
#include "game/combat/CharacterType.h"
#include "game/combat/CombatType.h"
#include "game/combat/EnemyType.h"
#include "game/combat/RangeAttackType.h"

class CharacterSO {
 public:
  virtual ~CharacterSO() = default;

  int health = 0;
  int damege = 0;
  int power = 0;
  int level = 1;
  std::string nameChar;
  float attackRate = 1;
  float attackRange = 1;
  engine::Template modelTemplate;
  engine::Template bullet;
  engine::Template hitPartical;
  std::string avatar;
  CharacterType characterType = CharacterType::Hero;
  CombatType combatType = CombatType::Melee;
  HeroMeleeType heroMeleeType = HeroMeleeType::None;
  HeroRangeType heroRangeType = HeroRangeType::None;
  MonsterMeleeType monsterMeleeType = MonsterMeleeType::None;
  MonsterRangeType monsterRangeType = MonsterRangeType::None;
  RangeAttackType rangeAttackType = RangeAttackType::None;
  EnemyType enemyType = EnemyType::Default;

  // For the art and attack code: the model style (the model tag's text), the model's colours
  // (body, trim, accent), the projectile or blow, and the template names the art layer builds.
  std::string modelStyle;
  std::vector<engine::Color> palette;
  AttackKind attackKind = AttackKind::Melee;
  std::string bulletName;
  std::string hitName;
};
