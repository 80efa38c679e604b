/*
 * Animates a world text that pops in, rises and fades, all worked out from the time since SetUp or
 * OnEnable last reset the clock.
 */
#include "game/art/FloatingTextFx.h"

#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/WorldText.h"

using engine::Color;
using engine::Vec3;

void FloatingTextFx::SetUp(const std::string& s, Color c) {
  color_ = c;
  if (text) {
    text->text = s;
    text->color = c;
  }
  t_ = 0;
}

void FloatingTextFx::OnEnable() {
  t_ = 0;
  if (text) {
    startOffset_ = {};
    text->offset = startOffset_;
    text->fontSize = size * 0.4f;
  }
}

void FloatingTextFx::Update() {
  t_ += engine::Time::Of(*this).DeltaTime();
  if (!text) return;
  // Held at 1 once the lifetime is over, so the curves rest at their end values.
  float k = std::min(1.0f, t_ / lifetime);
  // Pop: overshoot to 1.25x in the first 15 %, then settle.
  float pop = k < 0.15f ? 0.4f + 0.85f * (k / 0.15f) : 1.25f - 0.25f * std::min(1.0f, (k - 0.15f) / 0.2f);
  text->fontSize = size * pop;
  // The climb slows with age: 0.9 seconds gives 2.2 * 0.9 * 0.65, about 1.29 units.
  text->offset = startOffset_ + Vec3{0, rise * t_ * (1 - 0.35f * k), 0};
  float fade = k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f;
  text->color = {color_.r, color_.g, color_.b, color_.a * std::max(0.0f, fade)};
  text->outlineColor = {0.25f, 0.12f, 0.0f, 0.85f * std::max(0.0f, fade)};
}
