#include "game/combat/VisualFXController.h"

#include "engine/core/Time.h"

void VisualFXController::Apply(engine::Color c) {
  color = c;
  if (applyColor) applyColor(c);
}

void VisualFXController::PlayGotHitFX() {
  Apply(targetColor * blinkIntensity);
  StopRoutine(blink_);
  blink_ = StartRoutine(BlinkBack());
}

engine::Routine VisualFXController::BlinkBack() {
  const engine::Color from = color;
  for (float t = 0; t < blinkDuration;) {
    co_await engine::Wait::NextFrame();
    t += engine::Time::DeltaTime();
    Apply(engine::Color::Lerp(from, originalMatColor, blinkDuration > 0 ? std::min(t / blinkDuration, 1.0f) : 1.0f));
  }
  Apply(originalMatColor);
}

void VisualFXController::SetColor(engine::Color c) {
  StopRoutine(blink_);
  Apply(c);
}

void VisualFXController::DeadMat() {
  if (applyDeadMat && applyDeadMat()) deadMatOn = true;
}

void VisualFXController::OriginalMat() {
  deadMatOn = false;
  if (applyOriginalMat) applyOriginalMat();
}
