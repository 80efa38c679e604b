/*
 * Draws a beam as two lines over the same two points, a thin core inside a wider halo.
 */
#include "game/art/LaserBeamFx.h"

#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

using engine::Vec3;

void LaserBeamFx::Awake() {
  if (core) core->SetPositionCount(2);
  if (halo) halo->SetPositionCount(2);
}

// Runs late so that a followed object has already moved this frame.
void LaserBeamFx::LateUpdate() {
  t_ += engine::Time::Of(*this).DeltaTime();
  Vec3 a = start, b = end;
  if (followForward) {
    a = transform().Position();
    b = a + transform().Forward() * length;
  }
  // With the defaults the width swings between about 0.23 and 0.47.
  float w = width * (1 + pulse * std::sin(t_ * pulseSpeed));
  if (core) {
    core->SetPosition(0, a);
    core->SetPosition(1, b);
    core->startWidth = w * 0.45f;
    core->endWidth = w * 0.35f;
  }
  if (halo) {
    halo->SetPosition(0, a);
    halo->SetPosition(1, b);
    halo->startWidth = w * 1.6f;
    halo->endWidth = w * 1.2f;
  }
}
