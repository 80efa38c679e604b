/*
 * Drives the fall from elapsed time alone and swaps ball for blast once; enabling the component
 * rewinds all of it, so the effect can run again.
 */
#include "game/art/MeteorFx.h"

#include <algorithm>
#include <cmath>
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void MeteorFx::OnEnable() {
  t_ = 0;
  landed_ = false;
  if (ball) {
    ball->gameObject().SetActive(true);
    ball->SetLocalPosition({0, height, 0});
  }
  if (blast) blast->SetActive(false);
}

void MeteorFx::Update() {
  if (landed_) return;
  t_ += engine::Time::Of(*this).DeltaTime();
  // At k = 0.5 the ball still has 75% of its height.
  float k = std::min(1.0f, t_ / fallTime);
  // Accelerates into the ground, with a slight slant.
  if (ball) ball->SetLocalPosition({(1 - k) * -3.0f, height * (1 - k * k), (1 - k) * 2.0f});
  if (k >= 1) {
    landed_ = true;
    if (ball) ball->gameObject().SetActive(false);
    if (blast) blast->SetActive(true);
  }
}
