/*
 * Keeps one speed factor in step between the game manager, the engine clock and the button's
 * label. SetCurrentSpeedScale writes to each of them, while reading prefers the manager. Resume
 * can therefore restore the clock after something else has changed it.
 */
#include "game/screens/TimeController.h"

#include <cstdio>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"

namespace {
std::string Shortest(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}
}  // namespace

void TimeController::Awake() { Instance.Set(this); }

void TimeController::OnDestroy() {
  Instance.Release(this);
}

float TimeController::CurrentSpeedScale() const {
  return GameManager::Instance(world()) ? GameManager::Instance(world())->TimeScale() : engine::Time::Of(*this).TimeScale();
}

void TimeController::SetCurrentSpeedScale(float v) {
  if (GameManager::Instance(world())) GameManager::Instance(world())->SetTimeScale(v);
  if (speedScaleTxt) speedScaleTxt->SetText("X" + Shortest(v));
  engine::Time::Of(*this).SetTimeScale(v);
}

void TimeController::Start() { SetCurrentSpeedScale(1.1f); }

void TimeController::OnClickBtn() {
  // The index moves before it is read: from 0 the first press takes entry 1, and from 2 it wraps
  // to 0.
  currentId = (currentId + 1) % static_cast<int>(scaleArr.size());
  SetCurrentSpeedScale(scaleArr[static_cast<size_t>(currentId)]);
}

void TimeController::Resume() { engine::Time::Of(*this).SetTimeScale(CurrentSpeedScale()); }

void TimeController::OnDisable() { engine::Time::Of(*this).SetTimeScale(1); }
