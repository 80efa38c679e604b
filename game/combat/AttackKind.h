#pragma once
// What a unit's blow looks like: a melee hit or one of the projectile components. The attack
// factories pick the attack object from RangeAttackType; this picks the projectile template.
#include <optional>
#include <string_view>

#include "game/combat/RangeAttackType.h"

enum class AttackKind { Melee, Bullet, Laser, Electric, Arraw, MagicCircle, ArrawTest, ToonBullet, BeamLazer };

struct AttackKinds {
  static constexpr std::string_view kNames[] = {"Melee", "Bullet", "Laser", "Electric", "Arraw",
                                                "MagicCircle", "ArrawTest", "ToonBullet", "BeamLazer"};
  static std::string_view Name(AttackKind k) { return kNames[static_cast<int>(k)]; }
  static std::optional<AttackKind> Parse(std::string_view s) {
    for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
      if (kNames[i] == s) return static_cast<AttackKind>(i);
    return std::nullopt;
  }
  // The attack object that launches this projectile.
  static RangeAttackType RangeTypeOf(AttackKind k) {
    switch (k) {
      case AttackKind::Melee: return RangeAttackType::None;
      case AttackKind::Bullet: return RangeAttackType::Batman;
      case AttackKind::Laser:
      case AttackKind::Electric: return RangeAttackType::IronMan;
      case AttackKind::BeamLazer: return RangeAttackType::BeamLazer;
      default: return RangeAttackType::GreenArrow;
    }
  }
};
