/*
 * Slides the notice from its outer to its inner position on opening and back on closing, ignoring
 * a call that would not change the open state.
 */
#include "game/screens/ErrorNetworkUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void ErrorNetworkUIHandler::TurnOn() {
  if (IsOpen()) return;
  UIScreen::TurnOn();
  if (!popup.rect) return;
  // A slide still running would pull the popup against the new one.
  engine::Tween::Kill(&popup.rect->gameObject());
  popup.rect->anchoredPosition = popup.outer;
  engine::ui::DOAnchorPos(*popup.rect, popup.inner, popup.duration).SetEase(popup.ease).SetUpdate(true);
}

void ErrorNetworkUIHandler::TurnOff() {
  if (!IsOpen()) return;
  if (popup.rect) {
    engine::Tween::Kill(&popup.rect->gameObject());
    engine::ui::DOAnchorPos(*popup.rect, popup.outer, popup.duration).SetEase(engine::Ease::InBack).SetUpdate(true);
  }
  UIScreen::TurnOff();
}
