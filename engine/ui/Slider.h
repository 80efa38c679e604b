#pragma once
// A value between minValue and maxValue shown by a fill rect (and a handle); dragged when interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IBeginDragHandler {
 public:
  RectTransform* fillRect = nullptr;    // its anchorMax.x follows the value
  RectTransform* handleRect = nullptr;  // its anchors follow the value
  float minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  Event<float> onValueChanged;

  float Value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float NormalizedValue() const;
  void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }
  void SetMaxValue(float m) { maxValue = m; SetValueWithoutNotify(value_); }
  void SetMinValue(float m) { minValue = m; SetValueWithoutNotify(value_); }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }

 private:
  void Set(float v, bool notify);
  void FromPointer(Vec2 screenPos);
  void UpdateVisuals();
  float value_ = 0;
};

}  // namespace engine::ui
