/*
 * Redraws a bolt's jagged line at intervals, with fresh random kinks each time.
 */
#include "game/art/LightningBoltFx.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/LightningBolt.h"

void LightningBoltFx::Awake() {
  static uint64_t made = 0;
  // Counting up gives each bolt its own seed, so bolts don't kink alike.
  rng_.Seed(++made * 0x9E3779B97F4A7C15ull);
}

void LightningBoltFx::LateUpdate() {
  if (!bolt || !line) return;
  sinceRedraw_ += engine::Time::Of(*this).DeltaTime();
  if (sinceRedraw_ < bolt->redrawEvery) return;
  sinceRedraw_ = 0;
  // One piece per 1.5 units: a length of 12 gives 8.
  const int pieces = std::max(2, static_cast<int>(bolt->Length() / 1.5f));
  line->SetPositions(engine::LineRenderer::JaggedBolt(bolt->StartPosition, bolt->EndPosition,
                                                      std::min(pieces, bolt->segments * 3), bolt->jitter, rng_));
}
