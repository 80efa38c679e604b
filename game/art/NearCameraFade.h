#pragma once
// On a unit's root: the body fades out as it comes near the main camera, where it would show as a
// cut-off blob filling the view (pets trailing the runner).
#include "engine/core/Component.h"

class UnitSkin;

class NearCameraFade : public engine::Component {
 public:
  float fadeFrom = 8.0f;  // camera distance at which the fade starts
  float hiddenAt = 4.5f;  // and where the body is gone

  // 1 = fully shown, for a body this far from the camera.
  float AlphaAt(float distance) const;
  void LateUpdate() override;

 private:
  void Show(float alpha);
  float shown_ = 1;
};
