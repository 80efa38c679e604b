#pragma once
// An on/off switch; `graphic` (e.g. a check mark) shows while on. Toggles in one group are exclusive.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Graphic* graphic = nullptr;
  int group = 0;  // 0 = none; toggles sharing a group number under one canvas turn each other off
  Event<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  void Awake() override;
  void Update() override;

 private:
  bool isOn_ = false;
};

}  // namespace engine::ui
