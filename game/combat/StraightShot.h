#pragma once
// The straight shot of the ranged heroes: the attack's bullet template made at the fire point, flying at
// the target's chest with the shooter's damage and side. `Projectile` is the flying component (Bullet,
// Laser) with `dir`, `dame` and `characterType`.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/AttackAim.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterStats.h"

namespace StraightShot {

template <class Projectile>
void Fire(CharacterAttack& characterAttack, engine::GameObject* target) {
  CharacterStats* self = characterAttack.charController ? characterAttack.charController->characterStats : nullptr;
  if (!self || !target || !characterAttack.bullet.Valid()) return;
  const engine::Vec3 from = characterAttack.FirePosition();
  engine::GameObject* shot = characterAttack.gameObject().world().Instantiate(characterAttack.bullet, from, engine::Quat{},
                                                                              AttackAim::EffectsParent(characterAttack.world()));
  if (auto* p = shot->GetComponent<Projectile>()) {
    p->dir = AttackAim::Direction(from, AttackAim::AimPoint(*target));
    p->dame = self->damege;
    p->characterType = self->characterType;
  }
}

}  // namespace StraightShot
