#pragma once
#include "engine/core/WorldEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  Event<> onClick;
  // A click, as if tapped (bots, keyboard shortcuts); ignored when not interactable.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  static inline WorldEvent<Button&> OnAnyClick;  // every click of every button (click sounds)
};

}  // namespace engine::ui
