#pragma once
// Shared bits of the attack objects: the aim point, the flight direction, where effects go.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/combat/BattleBoard.h"

namespace AttackAim {

// Ranged shots aim 1.5 above the target's feet.
inline engine::Vec3 AimPoint(const engine::GameObject& target) {
  return target.transform().Position() + engine::Vec3{0, 1.5f, 0};
}

// Unit vector from `from` to `to`; zero when they (almost) coincide.
inline engine::Vec3 Direction(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 d = to - from;
  const float len = d.Length();
  return len <= 1e-5f ? engine::Vec3{} : d / len;
}

inline engine::Transform* EffectsParent() {
  return BattleBoard::Current ? BattleBoard::Current->EffectsParent() : nullptr;
}

}  // namespace AttackAim
