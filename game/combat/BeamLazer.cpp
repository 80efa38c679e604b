#include "game/combat/BeamLazer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/AttackAim.h"
#include "game/combat/ProjectileHit.h"

void BeamLazer::Start() {
  if (!line) line = GetComponent<engine::LineRenderer>();
  const engine::Vec3 from = transform().Position(), fwd = transform().Forward();
  engine::Vec3 to = from + fwd * maxLength;
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(from, fwd, hit, maxLength, mask)) {
    to = hit.point;
    if (hitEffect.Valid()) gameObject().world().Instantiate(hitEffect, to, engine::Quat{}, AttackAim::EffectsParent());
  }
  if (line) {
    line->SetPositions({from, to});
    width_ = line->startWidth;
  }
  StartRoutine(ProjectileHit::DestroyLater(&gameObject(), duration));
}

void BeamLazer::Update() {
  age_ += engine::Time::DeltaTime();
  if (line) line->SetWidth(width_ * std::max(0.0f, 1.0f - age_ / duration));
}
