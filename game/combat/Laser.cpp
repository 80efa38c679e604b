#include "game/combat/Laser.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/ProjectileHit.h"
#include "game/core/GameConfigs.h"

void Laser::Start() { OnStart(); }

void Laser::OnStart() {
  const engine::Vec3 p = transform().Position();
  if (lineRenderer) lineRenderer->SetPositions({p, p});
  BattleSfx::Play(GameConfigs::LASER_KEY, 0.4f);
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), kLifeTime));
}

void Laser::Update() {
  Fly();
  AfterMove();
}

void Laser::Fly() {
  const engine::Vec3 p = transform().Position() + dir * (speed * engine::Time::DeltaTime());
  transform().SetPosition(p);
  if (!lineRenderer || lineRenderer->positionCount() < 2) return;
  lineRenderer->SetPosition(0, p);
  if (engine::Vec3::Distance(p, lineRenderer->positions[1]) >= kMaxBeam) lineRenderer->SetPosition(1, p - dir * kMaxBeam);
}

void Laser::AfterMove() {}

void Laser::OnTriggerEnter(engine::Collider& other) {
  ProjectileHit::Apply(gameObject(), other, characterType, dame, dir, hitParticle);
}
