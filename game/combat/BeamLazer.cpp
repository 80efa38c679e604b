/*
 * Works out the beam's line once, in Start, with a single raycast, then only ages it. The ends do
 * not follow the shooter afterwards.
 */
#include "game/combat/BeamLazer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "game/combat/AttackAim.h"
#include "game/combat/ProjectileHit.h"

void BeamLazer::Start() {
  const engine::Vec3 fwd = transform().Forward();
  from_ = transform().Position();
  // Full length unless the ray hits something nearer.
  to_ = from_ + fwd * maxLength;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(gameObject().world(), from_, fwd, hit, maxLength, mask)) {
    to_ = hit.point;
    if (hitEffect.Valid()) gameObject().world().Instantiate(hitEffect, to_, engine::Quat{}, AttackAim::EffectsParent(world()));
  }
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), duration));
}

void BeamLazer::Update() { age_ += engine::Time::Of(*this).DeltaTime(); }

// With duration 0.5 and age 0.2 this gives 0.6; the clamp stops it at 0.
float BeamLazer::WidthLeft() const { return std::max(0.0f, 1.0f - age_ / duration); }
