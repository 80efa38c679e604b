/*
 * Holds the pressed scale and the tween time of a component that reacts to pointer down and up;
 * until Start has found the rect, presses change nothing.
 */
#pragma once
// A button swells while pressed and settles back when let go.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {
class RectTransform;
}

class PressDetector : public engine::Component, public engine::ui::IPointerDownHandler, public engine::ui::IPointerUpHandler {
 public:
  // Scale while held, against a resting scale of 1: 1.2 makes the button a fifth larger.
  float scale = 1.2f;
  float timeScale = 0.2f;
  engine::ui::RectTransform* rect = nullptr;

  void Start() override;
  // Stops a scale tween still under way, so it doesn't outlive the component.
  void OnDestroy() override { tween_.Kill(); }
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;

 private:
  void ScaleTo(float to);
  engine::TweenHandle tween_;
};
