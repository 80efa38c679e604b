/*
 * Spawns the attacker's projectile template at its fire point under the board's effects parent.
 * The target is ignored, and without a valid template the blow does nothing.
 */
#include "game/combat/BeamLazerAttack.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/AttackAim.h"
#include "game/combat/CharacterAttack.h"

void BeamLazerAttack::Attack(CharacterAttack& characterAttack, engine::GameObject*) {
  if (!characterAttack.bullet.Valid()) return;
  characterAttack.gameObject().world().Instantiate(characterAttack.bullet, characterAttack.FirePosition(), engine::Quat{},
                                                   AttackAim::EffectsParent(characterAttack.world()));
}
