#pragma once
// On a unit freed on the road: the board's size of its body, given back when it reaches the board.
// Meanwhile it fades out as it nears the camera, where it would show as a cut-off blob.
#include "engine/core/Component.h"

class UnitSkin;

class RunUnitBody : public engine::Component {
 public:
  float boardRadius = 1;
  float fadeFrom = 8.0f;  // camera distance at which the fade starts
  float hiddenAt = 4.5f;  // and where the body is gone

  // Back to its board scale and body.
  void ToBoard();
  // 1 = fully shown, for a body this far from the camera.
  float AlphaAt(float distance) const;

  void LateUpdate() override;

 private:
  void Show(float alpha);
  bool onBoard_ = false;
  float shown_ = 1;
};
