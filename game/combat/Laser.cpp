/*
 * Moves a projectile along dir each frame and drags a beam tail behind it. Start and Update go
 * through the virtual OnStart and AfterMove, where a subclass puts its own behaviour, while
 * trigger contacts go to ProjectileHit::Apply.
 */
#include "game/combat/Laser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/ProjectileHit.h"
#include "game/core/GameConfigs.h"

void Laser::Start() { OnStart(); }

void Laser::OnStart() {
  beamHead = beamTail = transform().Position();
  BattleSfx::Play(world(), GameConfigs::LASER_KEY, 0.4f);
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), kLifeTime));
}

void Laser::Update() {
  Fly();
  AfterMove();
}

void Laser::Fly() {
  const engine::Vec3 p = transform().Position() + dir * (speed * engine::Time::Of(*this).DeltaTime());
  transform().SetPosition(p);
  beamHead = p;
  // With a unit dir along x from 0, the tail stays at 0 until the head reaches 30; a head at 33
  // puts it at 3.
  if (engine::Vec3::Distance(p, beamTail) >= kMaxBeam) beamTail = p - dir * kMaxBeam;
}

void Laser::AfterMove() {}

void Laser::OnTriggerEnter(engine::Collider& other) {
  ProjectileHit::Apply(gameObject(), other, characterType, dame, dir, hitParticle);
}
