#pragma once
// Shared bits of the attack objects: the aim point, the flight direction, where effects go.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/combat/BattleBoard.h"

namespace AttackAim {

// Ranged shots aim 1.5 above the target's feet: the bottom of its body, which need not be where the unit
// stands (board units stand above the models drawn under them).
inline engine::Vec3 AimPoint(const engine::GameObject& target) {
  engine::Vec3 feet = target.transform().Position();
  if (const auto* body = target.GetComponent<engine::CapsuleCollider>(); body && body->Direction() == 1)
    feet.y += (body->Center().y - body->Height() * 0.5f) * target.transform().LossyScale().y;
  return feet + engine::Vec3{0, 1.5f, 0};
}

// Unit vector from `from` to `to`; zero when they (almost) coincide.
inline engine::Vec3 Direction(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d = to - from;
  const float len = d.Length();
  return len <= 1e-5f ? engine::Vec3{} : d / len;
}

inline engine::Transform* EffectsParent(const engine::World& world) {
  return BattleBoard::Current(world) ? BattleBoard::Current(world)->EffectsParent() : nullptr;
}

}  // namespace AttackAim
