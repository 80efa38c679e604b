/*
 * Fires one shot per call. It asks the pool for an object under the bullet template's name,
 * instantiates one if none comes back, then hands the aim, damage and side to its Arraw and calls
 * Throw.
 */
#include "game/combat/GreenArrowAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/Arraw.h"
#include "game/combat/AttackAim.h"
#include "game/combat/CharController.h"
#include "game/combat/CharacterAttack.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"

void GreenArrowAttack::Attack(CharacterAttack& characterAttack, engine::GameObject* target) {
  CharacterStats* self = characterAttack.charController ? characterAttack.charController->characterStats : nullptr;
  if (!self || !target || !characterAttack.bullet.Valid()) return;
  const engine::Template& tpl = characterAttack.bullet;
  const engine::Vec3 from = characterAttack.FirePosition();
  ObjectPoolerManager* pool = ObjectPoolerManager::Instance(characterAttack.world());
  // GetFromPool gives null for an unknown key as well as for a used-up queue, so both cases end in
  // a new object.
  engine::GameObject* shot = pool ? pool->GetFromPool(tpl.Name()) : nullptr;
  if (!shot) {
    shot = characterAttack.gameObject().world().Instantiate(tpl, from, engine::Quat{}, pool ? &pool->transform() : nullptr);
    shot->SetName(tpl.Name());
  } else {
    shot->transform().SetPosition(from);
  }
  auto* arraw = shot->GetComponentInChildren<Arraw>();
  if (!arraw) return;
  const engine::Vec3 aim = AttackAim::AimPoint(*target);
  // These fields are written before Throw on every shot, because a pooled object may still carry
  // the values of its previous use.
  arraw->dir = AttackAim::Direction(from, aim);
  arraw->targetPos = aim;
  arraw->dame = self->damege;
  arraw->characterType = self->characterType;
  arraw->Throw(aim);
}
