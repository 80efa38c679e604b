/*
 * Scales the rect found in Start up on pointer down and back to 1 on pointer up, through one
 * shared tween handle.
 */
#include "game/feedback/PressDetector.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void PressDetector::Start() { rect = gameObject().GetComponent<engine::ui::RectTransform>(); }

void PressDetector::ScaleTo(float to) {
  if (!rect) return;
  // The previous tween is finished first, so two scale tweens don't drive the rect at once.
  tween_.Complete();
  tween_ = engine::ui::DOScale(*rect, to, timeScale).SetLink(this);
}

void PressDetector::OnPointerDown(engine::ui::PointerEventData&) { ScaleTo(scale); }

void PressDetector::OnPointerUp(engine::ui::PointerEventData&) { ScaleTo(1.0f); }
