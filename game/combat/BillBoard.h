#pragma once
// Holder of a unit's health bar: keeps it one size on screen whatever the model's scale, turned to the camera.
#include "engine/core/Component.h"

class StarControl;

class BillBoard : public engine::Component {
 public:
  engine::Transform* modelTrans = nullptr;
  engine::Transform* healthBarTrans = nullptr;
  StarControl* starControl = nullptr;
  engine::Transform* cam = nullptr;
  engine::Transform* trans = nullptr;
  // When set (the model's point above its head), the holder follows it so the bar clears the head
  // at any model scale.
  engine::Transform* headPoint = nullptr;
  static constexpr float kHeadClearance = 0.3f;

  // The camera the bars face when none is set on the bar; bound by the scene.
  static inline engine::Transform* gameCamera = nullptr;

  void Start() override;
  void LateUpdate() override;
  void SetSizeHealthBar(float numScale);
};
