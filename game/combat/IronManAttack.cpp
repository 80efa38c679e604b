#include "game/combat/IronManAttack.h"

#include "engine/core/GameObject.h"
#include "game/combat/AttackAim.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/Laser.h"

void IronManAttack::Attack(CharacterAttack& characterAttack, engine::GameObject* target) {
  CharacterStats* self = characterAttack.charController ? characterAttack.charController->characterStats : nullptr;
  if (!self || !target || !characterAttack.bullet.Valid()) return;
  const engine::Vec3 from = characterAttack.FirePosition();
  engine::GameObject* shot = characterAttack.gameObject().world().Instantiate(characterAttack.bullet, from, engine::Quat{},
                                                                              AttackAim::EffectsParent());
  if (auto* laser = shot->GetComponent<Laser>()) {
    laser->dir = AttackAim::Direction(from, AttackAim::AimPoint(*target));
    laser->dame = self->damege;
    laser->characterType = self->characterType;
  }
}
