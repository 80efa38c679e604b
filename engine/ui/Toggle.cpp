/*
 * Keeps an on/off state, mirrors it in an optional graphic, and raises an event when SetIsOn
 * changes it. A click goes through Press to SetIsOn, which also turns off the other toggles of the
 * group.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Toggle::Awake() {
  Selectable::Awake();
  if (graphic) graphic->SetEnabled(isOn_);
}

void Toggle::Update() {
  Selectable::Update();
  // Brings the graphic back in line if something else enabled or disabled it.
  if (graphic && graphic->Enabled() != isOn_) graphic->SetEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  if (graphic) graphic->SetEnabled(on);
}

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  // The nested calls pass false and so skip this block, which ends the recursion. The others raise
  // their events before this toggle raises its own.
  if (on && group != 0) {
    auto* rt = GetComponent<RectTransform>();
    Canvas* mine = rt ? rt->GetCanvas() : nullptr;
    for (Toggle* t : gameObject().world().FindObjectsOfType<Toggle>()) {
      if (t == this || t->group != group) continue;
      auto* trt = t->GetComponent<RectTransform>();
      if ((trt ? trt->GetCanvas() : nullptr) == mine) t->SetIsOn(false);
    }
  }
  onValueChanged.Raise(on);
}

void Toggle::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (group != 0 && isOn_) return;  // one of a group stays on
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine::ui
