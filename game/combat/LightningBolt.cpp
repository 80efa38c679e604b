/*
 * Redraws a jagged line between two points that other code moves, at most once per redrawEvery
 * seconds.
 */
#include "game/combat/LightningBolt.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"

void LightningBolt::Awake() {
  if (!line) line = GetComponent<engine::LineRenderer>();
  static uint64_t made = 0;
  rng_.Seed(++made * 0x9E3779B97F4A7C15ull);
}

void LightningBolt::LateUpdate() {
  if (!line) return;
  sinceRedraw_ += engine::Time::DeltaTime();
  if (sinceRedraw_ < redrawEvery) return;
  sinceRedraw_ = 0;
  // About one piece per 1.5 units, at least 2: length 40 gives 26, which the cap of segments * 3
  // cuts to 24 for 8 segments.
  const int pieces = std::max(2, static_cast<int>(Length() / 1.5f));
  line->SetPositions(engine::LineRenderer::JaggedBolt(StartPosition, EndPosition, std::min(pieces, segments * 3), jitter, rng_));
}
