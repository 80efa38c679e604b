/*
 * Hands the attack to StraightShot::Fire, with Laser as projectile type.
 */
#include "game/combat/IronManAttack.h"

#include "game/combat/Laser.h"
#include "game/combat/StraightShot.h"

void IronManAttack::Attack(CharacterAttack& characterAttack, engine::GameObject* target) {
  StraightShot::Fire<Laser>(characterAttack, target);
}
