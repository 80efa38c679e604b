#pragma once
// The board gestures through the interface event system: put it on a full-screen raycast target behind
// the screens. Same rules as the match manager's frame polling; a scene uses one of the two.
#include "engine/core/Component.h"
#include "engine/physics/LayerMask.h"
#include "engine/ui/PointerEvents.h"

class MergeMonsterHandler : public engine::Component,
                            public engine::ui::IPointerDownHandler,
                            public engine::ui::IDragHandler,
                            public engine::ui::IPointerUpHandler {
 public:
  engine::LayerMask character = engine::LayerMask::All();

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnDrag(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  bool UseDragThreshold() const override { return false; }
};
