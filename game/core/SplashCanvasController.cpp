/*
 * Advances the bar once a frame towards maxProgress and ends at 1. The ceiling must therefore
 * reach 1 at some point, or the routine keeps waiting.
 */
#include "game/core/SplashCanvasController.h"

#include "engine/core/Time.h"

engine::Routine SplashCanvasController::StartLoading() {
  fillWidth = barWidth ? barWidth() : 0.0f;
  const float iconY = iconPosition ? iconPosition().y : 0.0f;
  SetProgress(currentProgress);
  isCanvasLoadDone = false;
  while (true) {
    if (currentProgress >= 1.0f) {
      isCanvasLoadDone = true;
      co_return;
    }
    if (currentProgress <= maxProgress) {
      // At speed 5, a 0.02 s frame adds 0.1; a ceiling of 0.5 then holds the bar at 0.5 until
      // raised.
      currentProgress =
          engine::math::Clamp(currentProgress + engine::Time::Of(*this).DeltaTime() * loadingFakeSpeed, 0.0f, maxProgress);
      SetProgress(currentProgress);
      if (setIconPosition) setIconPosition({fillWidth * currentProgress, iconY});
    }
    co_await engine::Wait::EndOfFrame();
  }
}
