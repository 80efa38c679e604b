/*
 * Flies a reusable physics projectile from throw to return. Throw aims, pushes the body and starts
 * a timeout; each physics step Hit then sweeps ahead for a living enemy. A hit or the timeout
 * leads to ReturnToPool, which leaves the body at rest for the next throw. Without a pool in the
 * world the object is destroyed instead.
 */
#include "game/combat/ToonBullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/combat/ProjectileHit.h"
#include "game/core/GameConfigs.h"

void ToonBullet::Awake() {
  rb = GetComponent<engine::Rigidbody>();
  impactKey = impactParticle.Name();
  // Called directly so that radius is already set if a throw comes before the engine's own Start.
  Start();
}

void ToonBullet::Start() {
  auto* sphere = GetComponent<engine::SphereCollider>();
  radius = sphere ? sphere->Radius() : colliderRadius;
}

void ToonBullet::Throw(engine::Vec3 target) {
  transform().LookAt(target);
  if (engine::Random::Of(*this).Looks().Value() > 0.5f)
    BattleSfx::Play(world(), GameConfigs::THROW_KEY, 0.3f);
  else
    BattleSfx::Play(world(), GameConfigs::THROW2_KEY, 0.35f);
  // The flight effect stays attached as a child, so a reused projectile keeps the one from its
  // first throw.
  if (!hasProjectile && projectileParticle.Valid()) {
    projectileInstance = gameObject().world().Instantiate(projectileParticle, transform().Position(),
                                                          transform().Rotation(), &transform());
    hasProjectile = true;
  }
  // The push adds to whatever velocity the body has, so it relies on ReturnToPool having cleared
  // the last flight's.
  if (rb) rb->AddForce(transform().Forward() * speed);
  // A timer left from an earlier throw would cut this flight short.
  StopRoutine(waitToPool);
  waitToPool = StartRoutine(ReturnLater());
}

engine::Routine ToonBullet::ReturnLater() {
  co_await engine::Wait::Seconds(kReturnAfter);
  ReturnToPool();
}

void ToonBullet::FixedUpdate() { Hit(); }

void ToonBullet::Hit() {
  if (!rb) return;
  const float step = engine::Time::Of(*this).FixedDeltaTime();
  const engine::Vec3 velocity = rb->Velocity();
  engine::Vec3 direction = velocity;
  if (rb->UseGravity()) direction = direction + engine::Physics::Gravity(gameObject().world()) * step;
  // Normalised by hand so that a near-zero vector becomes exactly zero, which the next line treats
  // as at rest.
  direction = direction.Length() <= 1e-5f ? engine::Vec3{} : direction / direction.Length();
  if (direction.SqrLength() == 0) return;
  // The sweep covers the distance of one step, so a fast projectile does not skip over a thin
  // target: at 30 units per second and a 0.02 s step it reaches 0.6 ahead.
  const auto hits = engine::Physics::SphereCastAll(gameObject().world(), transform().Position(), radius, direction,
                                                   velocity.Length() * step, character);
  for (const engine::RaycastHit& h : hits) {
    if (!h.collider) continue;
    CharacterStats* stats = ProjectileHit::LivingEnemy(*h.collider, characterType);
    if (!stats) continue;
    collideOffset = stats->GetSize() - 0.5f;
    // Moved before ShowImpact, which places the effect at the projectile's position and not at the
    // contact point.
    transform().SetPosition(h.point + h.normal * collideOffset);
    ShowImpact(h.point, h.normal);
    stats->TakeDamege(dame);
    // The timeout is cancelled first, otherwise it would return the projectile a second time,
    // perhaps in the middle of its next flight.
    StopRoutine(waitToPool);
    waitToPool = {};
    ReturnToPool();
    // One flight damages one enemy, the first that qualifies in the returned list.
    return;
  }
}

void ToonBullet::ShowImpact(engine::Vec3 point, engine::Vec3 normal) {
  if (point.SqrLength() < 1e-10f) return;
  ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world());
  engine::GameObject* impact = pool ? pool->GetFromPool(impactKey) : nullptr;
  // With no pool, or none to be had from it, a new impact is made; it joins the pool below if
  // there is one.
  if (!impact) {
    if (!impactParticle.Valid()) return;
    impact = gameObject().world().Instantiate(impactParticle, pool ? &pool->transform() : nullptr);
  }
  impact->transform().SetPositionAndRotation(transform().Position(), engine::Quat::FromToRotation(engine::Vec3::Up(), normal));
  ObjectPoolerManager::PlayParticles(*impact);
  if (pool) pool->ImpactToPool(impactKey, impact);
}

void ToonBullet::ReturnToPool() {
  if (rb) {
    rb->SetVelocity({});
    rb->SetAngularVelocity({});
  }
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world()))
    pool->ObjectToPool(gameObject().Name(), &gameObject());
  else
    gameObject().world().Destroy(&gameObject());
}
