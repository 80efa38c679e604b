#pragma once
// A physics projectile reused through the pool under its template's name. Thrown with one push of
// its body, it sweeps a sphere along its velocity every physics step; the first living enemy in the
// sweep takes the damage and shows the pooled impact. Hit or not, it goes back to the pool (after 3 s
// at most), inactive and at rest.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/physics/LayerMask.h"
#include "game/combat/Arraw.h"

namespace engine {
class Rigidbody;
}

class ToonBullet : public Arraw {
 public:
  static constexpr float kReturnAfter = 3.0f;

  engine::Template impactParticle;
  engine::Template projectileParticle;
  engine::GameObject* projectileInstance = nullptr;  // the flight effect, made on the first throw
  engine::Template muzzleParticle;
  float colliderRadius = 1;
  float collideOffset = 0.15f;
  engine::LayerMask character = engine::LayerMask::Layers({8, 9});
  engine::Rigidbody* rb = nullptr;
  engine::RoutineHandle waitToPool;
  bool hasProjectile = false;
  std::string impactKey;
  float radius = 1;

  void Awake() override;
  void Start() override;
  void Update() override {}
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider&) override {}
  void Throw(engine::Vec3 target) override;

  void Hit();

 private:
  void ShowImpact(engine::Vec3 point, engine::Vec3 normal);
  void ReturnToPool();
  engine::Routine ReturnLater();
};
