/*
 * Hands the whole shot to StraightShot::Fire, with Bullet as the projectile component.
 */
#include "game/combat/BatmanAttack.h"

#include "game/combat/Bullet.h"
#include "game/combat/StraightShot.h"

void BatmanAttack::Attack(CharacterAttack& characterAttack, engine::GameObject* target) {
  StraightShot::Fire<Bullet>(characterAttack, target);
}
