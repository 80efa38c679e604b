#pragma once
// The looks of the battle's projectiles, hits and skill balls, added to what the combat code built:
// meshes and glows in the unit's accent colour, trails, the lines of lasers and bolts, hit bursts.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

enum class AttackKind;

class CombatLooks {
 public:
  static void DecorateProjectile(engine::GameObject& root, AttackKind kind, engine::Color color);
  static void DecorateHit(engine::GameObject& root, engine::Color color);
  // The trail a thrown shot leaves (its own object, following the shot).
  static void DecorateFlight(engine::GameObject& root, engine::Color color);
  static void DecorateSkill(engine::GameObject& root, engine::Color core);
  static void DecorateSkillTrail(engine::GameObject& root, engine::Color glow);
};
