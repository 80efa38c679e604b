#pragma once
// What the board asks of the camera beyond moving it. This base shows nothing.
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

class CameraEffects {
 public:
  virtual ~CameraEffects() = default;
  virtual void SetBackground(engine::Color color) { (void)color; }
  // The gate the camera ray hits shows (or hides) its text.
  virtual void ShowGateText(engine::GameObject& gate, bool show) { (void)gate, (void)show; }
};
