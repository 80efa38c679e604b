/*
 * Starts a routine per request, so overlapping requests each wait out their own timer before
 * vibrating.
 */
#include "game/feedback/EffectsManager.h"

#include "game/feedback/Vibration.h"

void EffectsManager::VibrationWithDelay(long milliseconds, float timer) { StartRoutine(VibrateAfter(milliseconds, timer)); }

engine::Routine EffectsManager::VibrateAfter(long milliseconds, float timer) {
  co_await engine::Wait::Seconds(timer);
  Vibration::Vibrate(world(), milliseconds);
}
