/*
 * Publishes the component through Instance from Awake until OnDestroy. Awake registers without
 * checking for an earlier holder, and nothing here destroys a duplicate.
 */
#pragma once
// Timed vibrations: waits, then buzzes the device's vibrator.
#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"

class EffectsManager : public engine::Component {
 public:
  static inline engine::WorldInstance<EffectsManager> Instance;

  void VibrationWithDelay(long milliseconds, float timer);

  void Awake() override { Instance.Set(this); }
  void OnDestroy() override {
    Instance.Release(this);
  }

 private:
  engine::Routine VibrateAfter(long milliseconds, float timer);
};
