/*
 * Moves the shot along dir and leaves contacts to ProjectileHit. With a unit dir, speed is in
 * units per second; a zero dir keeps the shot in place until its timer ends.
 */
#include "game/combat/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/ProjectileHit.h"
#include "game/core/GameConfigs.h"

void Bullet::Start() {
  BattleSfx::Play(world(), GameConfigs::THROW_KEY, 0.4f);
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), kLifeTime));
}

void Bullet::Update() { transform().SetPosition(transform().Position() + dir * (speed * engine::Time::Of(*this).DeltaTime())); }

void Bullet::OnTriggerEnter(engine::Collider& other) {
  ProjectileHit::Apply(gameObject(), other, characterType, dame, dir, hitParticle);
}
