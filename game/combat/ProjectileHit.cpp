/*
 * Decides whether a contact counts as a hit and carries out what follows. LivingEnemy filters the
 * collider, and Apply builds on it: effect first, then damage, then the end of the projectile.
 * DestroyLater is a separate timed end for an object.
 */
#include "game/combat/ProjectileHit.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/combat/AttackAim.h"
#include "game/combat/CharacterStats.h"

namespace ProjectileHit {

CharacterStats* LivingEnemy(engine::Collider& other, CharacterType side) {
  auto* stats = other.GetComponent<CharacterStats>();
  if (!stats || stats->characterType == side || stats->isDeath) return nullptr;
  return stats;
}

bool Apply(engine::GameObject& projectile, engine::Collider& other, CharacterType side, int dame, engine::Vec3 dir,
           const engine::Template& hitParticle) {
  CharacterStats* stats = LivingEnemy(other, side);
  // A projectile already being destroyed is refused, so a second contact before its removal cannot
  // deal the damage again.
  if (!stats || projectile.IsDestroying()) return false;
  engine::World& world = projectile.world();
  const engine::Vec3 pos = projectile.transform().Position();
  if (hitParticle.Valid()) {
    // The offset is 1.5 units only while dir has length 1.
    engine::GameObject* fx = world.Instantiate(hitParticle, pos - dir * 1.5f, engine::Quat{}, AttackAim::EffectsParent(world));
    fx->transform().LookAt(pos - dir);
  }
  stats->TakeDamege(dame);
  world.Destroy(&projectile);
  return true;
}

engine::Routine DestroyLater(engine::GameObject* go, float seconds) {
  co_await engine::Wait::Seconds(seconds);
  go->world().Destroy(go);
}

}  // namespace ProjectileHit
