#pragma once
// Timed vibrations: waits, then buzzes the device's vibrator.
#include "engine/core/Component.h"

class EffectsManager : public engine::Component {
 public:
  static inline EffectsManager* Instance = nullptr;

  void VibrationWithDelay(long milliseconds, float timer);

  void Awake() override { Instance = this; }
  void OnDestroy() override {
    if (Instance == this) Instance = nullptr;
  }

 private:
  engine::Routine VibrateAfter(long milliseconds, float timer);
};
