#pragma once
// An on-screen joystick. Floating: the base jumps to where the finger goes down inside the joystick's
// area and returns home on release. Values are the handle's offset over `handleRange` times the base's
// radius, in [-1, 1]; inside the dead zone they read 0.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class RectTransform;

enum class AxisOptions { Both, Horizontal, Vertical };

class Joystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
 public:
  RectTransform* background = nullptr;  // the base ring, a child of the area
  RectTransform* handle = nullptr;      // the knob, a child of the base
  float handleRange = 1;
  float deadZone = 0.05f;
  AxisOptions axisOptions = AxisOptions::Both;
  bool floating = true;
  bool hideWhenIdle = false;  // floating: show the base only while held

  float Horizontal() const;
  float Vertical() const;
  Vec2 Direction() const { return {Horizontal(), Vertical()}; }
  bool IsHeld() const { return held_; }

  Event<Vec2> onDrag;  // the direction, each drag event
  Event<> onPointerDown, onPointerUp;

  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }

 private:
  void ShowBase(bool on);
  Vec2 input_;
  Vec2 home_;
  bool held_ = false;
};

}  // namespace engine::ui
