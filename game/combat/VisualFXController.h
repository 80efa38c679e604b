#pragma once
// The material work behind a unit's hit blink and death look. It keeps the colour; the render layer
// binds the hooks to the skin renderer's material when it builds the model.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class VisualFXController : public engine::Component {
 public:
  engine::Color originalMatColor{1, 1, 1, 1};
  engine::Color targetColor{1, 1, 1, 1};
  float blinkIntensity = 10;
  float blinkDuration = 0.3f;
  // The colour currently on the model's own material.
  engine::Color color{1, 1, 1, 1};
  bool deadMatOn = false;

  std::function<void(engine::Color)> applyColor;
  // Puts a copy of the shared "DeadMat" material on the skin; false when the resource is missing.
  std::function<bool()> applyDeadMat;
  std::function<void()> applyOriginalMat;

  void PlayGotHitFX();
  // A short bright flash when the unit has just reached a new level (merge or improvement).
  void PlayLevelUpFX();
  float levelUpIntensity = 3;
  float levelUpDuration = 0.45f;
  void SetColor(engine::Color c);
  void DeadMat();
  void OriginalMat();

 private:
  engine::Routine BlinkBack(float duration);
  void Apply(engine::Color c);
  engine::RoutineHandle blink_;
};
