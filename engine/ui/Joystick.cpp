/*
 * Turns pointer positions into a stick direction, measured from the base's pivot in units of its
 * radius. A press puts a floating base under the pointer and then runs the drag code, which stores
 * the input and places the handle. Release clears both and returns a floating base to the position
 * recorded in Awake.
 */
#include "engine/ui/Joystick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Joystick::Horizontal() const { return axisOptions == AxisOptions::Vertical ? 0.0f : input_.x; }
float Joystick::Vertical() const { return axisOptions == AxisOptions::Horizontal ? 0.0f : input_.y; }

void Joystick::Awake() {
  if (background) home_ = background->anchoredPosition;
  if (floating && hideWhenIdle) ShowBase(false);
}

void Joystick::ShowBase(bool on) {
  if (background && background->gameObject().ActiveSelf() != on) background->gameObject().SetActive(on);
}

void Joystick::OnPointerDown(PointerEventData& e) {
  held_ = true;
  if (floating && background) {
    ShowBase(true);
    background->SetPosition(e.position);
  }
  onPointerDown.Raise();
  // Runs after the base has moved, so a floating stick starts at about zero, while a fixed one
  // takes its value from the press point at once.
  OnDrag(e);
}

void Joystick::OnDrag(PointerEventData& e) {
  if (!held_ || !background) return;
  Vec2 centre = background->Position();
  Affine2 m = background->LocalToScreen();
  // The base's radius in screen pixels (its scale and the canvas's included).
  Vec2 radius{background->LocalRect().width * 0.5f * m.a.Length(), background->LocalRect().height * 0.5f * m.b.Length()};
  if (radius.x <= 0 || radius.y <= 0) return;
  Vec2 d = e.position - centre;
  Vec2 in{d.x / radius.x, d.y / radius.y};
  if (axisOptions == AxisOptions::Horizontal) in.y = 0;
  if (axisOptions == AxisOptions::Vertical) in.x = 0;
  float mag = in.Length();
  if (mag > deadZone) {
    // Past the rim only the length is cut, not the direction: (3, 4) becomes (0.6, 0.8).
    if (mag > 1) in = in / mag;
  } else {
    in = {};
  }
  input_ = in;
  if (handle) {
    Rect r = background->LocalRect();
    handle->anchoredPosition = Vec2{in.x * r.width * 0.5f, in.y * r.height * 0.5f} * handleRange;
  }
  onDrag.Raise(Direction());
}

void Joystick::OnPointerUp(PointerEventData&) {
  held_ = false;
  input_ = {};
  if (handle) handle->anchoredPosition = {};
  if (floating && background) {
    background->anchoredPosition = home_;
    if (hideWhenIdle) ShowBase(false);
  }
  onPointerUp.Raise();
}

}  // namespace engine::ui
