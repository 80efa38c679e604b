/*
 * Keeps a value within its range and mirrors it in the anchors of the fill and the handle, so
 * their layout follows the value. A press or drag becomes a 0..1 fraction of the track and goes
 * through the same setter as calls from code.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::NormalizedValue() const {
  return maxValue == minValue ? 0.0f : math::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void Slider::Set(float v, bool notify) {
  // The ends may come reversed: with minValue 10 and maxValue 0, a value of 2 normalizes to 0.8.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = math::Clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  bool changed = v != value_;
  value_ = v;
  // Runs even for an unchanged value, because SetMinValue and SetMaxValue move the fraction on
  // their own.
  UpdateVisuals();
  if (changed && notify) onValueChanged.Raise(v);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::UpdateVisuals() {
  float t = NormalizedValue();
  if (fillRect) { fillRect->anchorMin.x = 0; fillRect->anchorMax.x = t; }
  if (handleRect) { handleRect->anchorMin.x = handleRect->anchorMax.x = t; }
}

void Slider::FromPointer(Vec2 screenPos) {
  // The track is the fill's parent, or the slider itself.
  RectTransform* track = fillRect ? fillRect->ParentRect() : nullptr;
  if (!track) track = GetComponent<RectTransform>();
  if (!track) return;
  Rect r = track->LocalRect();
  Vec2 p = track->ScreenToLocal(screenPos);
  if (r.width > 0) SetNormalizedValue(math::Clamp01((p.x - r.x) / r.width));
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (IsInteractable()) FromPointer(e.position);
}
void Slider::OnBeginDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}
void Slider::OnDrag(PointerEventData& e) {
  if (IsInteractable()) FromPointer(e.position);
}

}  // namespace engine::ui
