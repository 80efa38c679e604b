#pragma once
// The hit rule of the flying projectiles (Bullet, Laser, Electric, Arraw and its kinds): only a living
// unit of the other side counts; allies, dead bodies and scenery are passed through.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "game/combat/CharacterType.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine
class CharacterStats;

namespace ProjectileHit {

// The unit the collider belongs to when it is a living enemy of `side`, else null.
CharacterStats* LivingEnemy(engine::Collider& other, CharacterType side);
// On a living enemy: the hit effect 1.5 behind the projectile facing back along its flight, the damage,
// and the projectile destroyed. False (nothing done) for anything else.
bool Apply(engine::GameObject& projectile, engine::Collider& other, CharacterType side, int dame, engine::Vec3 dir,
           const engine::Template& hitParticle);

// Destroys the object after `seconds` (started by the projectile, so it ends with it).
engine::Routine DestroyLater(engine::GameObject* go, float seconds);

}  // namespace ProjectileHit
