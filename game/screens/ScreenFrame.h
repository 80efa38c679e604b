#pragma once
// Keeps the screens in a portrait column: on a window wider than 9:16 the canvas matches the window's
// height and the column is centred with bars at the sides, so no button is cut off; on taller windows
// the column fills the canvas.
#include "engine/core/Component.h"

class ScreenFrame : public engine::Component {
 public:
  float aspect = 9.0f / 16.0f;
  void Awake() override { Fit(); }
  void LateUpdate() override { Fit(); }
  void Fit();
};
