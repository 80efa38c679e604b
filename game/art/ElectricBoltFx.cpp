/*
 * Keeps one random offset per line point and lays the points out again each frame, so the bolt
 * follows moving ends between re-jags.
 */
#include "game/art/ElectricBoltFx.h"

#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

using engine::Vec3;

void ElectricBoltFx::Awake() {
  segments = std::max(2, segments);
  offsets_.assign(static_cast<size_t>(segments + 1), Vec3{});
  if (core) core->SetPositionCount(segments + 1);
  if (halo) halo->SetPositionCount(segments + 1);
  Jag();
}

void ElectricBoltFx::Jag() {
  // The first and last offsets stay zero, which pins the bolt to its two ends.
  for (size_t i = 1; i + 1 < offsets_.size(); ++i)
    offsets_[i] = {rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f), rng_.Range(-1.0f, 1.0f)};
}

void ElectricBoltFx::LateUpdate() {
  // Catches a change of `segments` while running, which would otherwise index past the offsets.
  if (offsets_.size() != static_cast<size_t>(segments + 1)) Awake();
  if (++frame_ >= refreshFrames) {
    frame_ = 0;
    Jag();
  }
  Vec3 d = endPosition - startPosition;
  // With jitter 0.6, length 5 gives kicks of 0.45; length 10 would give 0.85 and is held at 0.6.
  float len = d.Length();
  // Kicks scale with the bolt's length, peaking in the middle.
  float amp = std::min(jitter, 0.08f * len + 0.05f);
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / segments;
    float env = std::sin(t * engine::kPi);
    Vec3 p = startPosition + d * t + offsets_[static_cast<size_t>(i)] * (amp * env);
    if (core) core->SetPosition(i, p);
    if (halo) halo->SetPosition(i, p);
  }
}
