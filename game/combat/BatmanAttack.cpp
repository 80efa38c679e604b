#include "game/combat/BatmanAttack.h"

#include "engine/core/GameObject.h"
#include "game/combat/AttackAim.h"
#include "game/combat/Bullet.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterStats.h"

void BatmanAttack::Attack(CharacterAttack& characterAttack, engine::GameObject* target) {
  CharacterStats* self = characterAttack.charController ? characterAttack.charController->characterStats : nullptr;
  if (!self || !target || !characterAttack.bullet.Valid()) return;
  const engine::Vec3 from = characterAttack.FirePosition();
  engine::GameObject* shot = characterAttack.gameObject().world().Instantiate(characterAttack.bullet, from, engine::Quat{},
                                                                              AttackAim::EffectsParent());
  if (auto* bullet = shot->GetComponent<Bullet>()) {
    bullet->dir = AttackAim::Direction(from, AttackAim::AimPoint(*target));
    bullet->dame = self->damege;
    bullet->characterType = self->characterType;
  }
}
