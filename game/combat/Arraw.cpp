/*
 * Launches and moves the thrown projectiles. Start only calls the virtual OnStart, so a variant
 * that replaces it must also start its own DestroyLater, or a shot that misses stays in the world.
 * Aim and damage fields have to be filled before Start runs.
 */
#include "game/combat/Arraw.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/ArrawTest.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/MagicCircle.h"
#include "game/combat/ProjectileHit.h"
#include "game/core/GameConfigs.h"

void Arraw::Start() { OnStart(); }

void Arraw::OnStart() {
  transform().LookAt(targetPos);
  BattleSfx::Play(world(), GameConfigs::THROW_KEY, 0.8f);
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), kLifeTime));
}

void Arraw::Update() {
  transform().SetPosition(transform().Position() + transform().Forward() * (speed * engine::Time::Of(*this).DeltaTime()));
}

void Arraw::OnTriggerEnter(engine::Collider& other) {
  ProjectileHit::Apply(gameObject(), other, characterType, dame, dir, hitParticle);
}

void Arraw::Throw(engine::Vec3) {}

void MagicCircle::OnStart() {
  transform().LookAt(targetPos);
  BattleSfx::Play(world(), GameConfigs::MAGIC_CIRCLE_KEY, 0.6f);
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), kLifeTime));
}

void ArrawTest::OnStart() {
  startPos = transform().Position();
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), kLifeTime));
}

engine::Vec3 ArrawTest::ArcPoint(engine::Vec3 from, engine::Vec3 to, float t) {
  // The arc term peaks halfway: at t = 0.5 it is 3 * 4 * 0.25 = 3, and at both ends it is 0.
  return engine::Vec3::Lerp(from, to, t) + engine::Vec3{0, kArcHeight * 4.0f * t * (1.0f - t), 0};
}

void ArrawTest::LateUpdate() {
  // A fraction of the flight, not seconds: with timeToMove 2, a 0.1 s frame adds 0.05.
  curTime += engine::Time::Of(*this).DeltaTime() / timeToMove;
  // Overwrites the forward step the inherited Update made this frame; past 1 that step stands.
  if (curTime <= 1.0f) transform().SetPosition(ArcPoint(startPos, targetPos, curTime));
}
