/*
 * Flies a pooled ball by physics and looks for a gate along the path of the coming step. Throw
 * aims and pushes it; FixedUpdate then sweeps a sphere along its velocity, and a gate hit costs
 * that gate one count and switches the ball off.
 */
#include "game/run/ZuboballBullet.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"
#include "game/run/ZuboGate.h"

void ZuboballBullet::Awake() { rb = GetComponent<engine::Rigidbody>(); }

void ZuboballBullet::Throw(engine::Vec3 to) {
  direct = to;
  transform().LookAt(to);
  // One push on top of whatever speed it has: a ball that missed flies on until the ring hands it out again.
  if (rb) rb->AddForce(transform().Forward() * speed);
  SoundManager::Play(world(), GameConfigs::ZUBOBALL_THROW_KEY, 0.8f);
}

void ZuboballBullet::FixedUpdate() {
  if (!rb) return;
  engine::Vec3 v = rb->Velocity();
  const float dt = engine::Time::Of(*this).FixedDeltaTime();
  if (v.SqrLength() > 1e-10f) transform().LookAt(transform().Position() + v);
  // Adds the gravity of the coming step, so the sweep follows the speed the ball is about to have.
  if (rb->UseGravity()) v += engine::Physics::Gravity(gameObject().world()) * dt;
  const float speedNow = v.Length();
  if (speedNow <= 1e-5f) return;
  auto* sphere = GetComponent<engine::SphereCollider>();
  const float radius = sphere ? sphere->Radius() : colliderRadius;
  // At 40 units per second and a 0.02 s step the sweep covers 0.8 units, so a fast ball cannot
  // skip a thin gate.
  for (const auto& hit : engine::Physics::SphereCastAll(gameObject().world(), transform().Position(), radius, v / speedNow, speedNow * dt,
                                                        character)) {
    ZuboGate* gate = hit.collider ? hit.collider->gameObject().GetComponent<ZuboGate>() : nullptr;
    if (!gate) continue;
    gate->TakeDamege();
    if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world()))
      pool->GetVFX(pool->BallCollect, transform().Position() + engine::Vec3{0, 1.5f, 0});
    // Throw adds to the existing velocity, so a ball that hit must be at rest before it is reused.
    rb->SetVelocity(engine::Vec3::Zero());
    gameObject().SetActive(false);
    return;
  }
}
