#pragma once
// The loading bar: fills in stages up to a ceiling the start-up sequence raises.
#include <functional>

#include "engine/core/Math.h"
#include "game/core/Singleton.h"

class SplashCanvasController : public Singleton<SplashCanvasController> {
 public:
  bool isCanvasLoadDone = false;
  float loadingFakeSpeed = 5.0f;
  float currentProgress = 0.0f;
  float maxProgress = 0.0f;
  float fillWidth = 0.0f;

  // The scene binds the bar's image fill, its width and the icon's anchored position here.
  std::function<void(float)> setFill;
  std::function<float()> barWidth;
  std::function<engine::Vec2()> iconPosition;
  std::function<void(engine::Vec2)> setIconPosition;

  engine::Routine StartLoading();
  void SetMaxProgress(float value) { maxProgress = value; }
  void SetProgress(float value) {
    if (setFill) setFill(value);
  }
};
