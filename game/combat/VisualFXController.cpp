/*
 * Flashes a unit's colour and fades it back, and switches its death material. Colour changes go
 * through Apply, which remembers the value and forwards it to the hook if one is bound.
 */
#include "game/combat/VisualFXController.h"

#include "engine/core/Time.h"

void VisualFXController::Apply(engine::Color c) {
  color = c;
  if (applyColor) applyColor(c);
}

void VisualFXController::PlayGotHitFX() {
  Apply(targetColor * blinkIntensity);
  // Only one fade may run, or two would write the colour in the same frames.
  StopRoutine(blink_);
  blink_ = StartRoutine(BlinkBack(blinkDuration));
}

void VisualFXController::PlayLevelUpFX() {
  const float k = levelUpIntensity;
  Apply(engine::Color{originalMatColor.r * k, originalMatColor.g * k, originalMatColor.b * k, originalMatColor.a});
  StopRoutine(blink_);
  blink_ = StartRoutine(BlinkBack(levelUpDuration));
}

engine::Routine VisualFXController::BlinkBack(float duration) {
  // The fade starts from the flash colour just applied; 0.15 s into a 0.3 s blink it is halfway
  // back.
  const engine::Color from = color;
  for (float t = 0; t < duration;) {
    co_await engine::Wait::NextFrame();
    t += engine::Time::Of(*this).DeltaTime();
    Apply(engine::Color::Lerp(from, originalMatColor, duration > 0 ? std::min(t / duration, 1.0f) : 1.0f));
  }
  Apply(originalMatColor);
}

void VisualFXController::SetColor(engine::Color c) {
  StopRoutine(blink_);
  Apply(c);
}

void VisualFXController::DeadMat() {
  // The flag is set only when the hook reports success.
  if (applyDeadMat && applyDeadMat()) deadMatOn = true;
}

void VisualFXController::OriginalMat() {
  deadMatOn = false;
  if (applyOriginalMat) applyOriginalMat();
}
