/*
 * Runs the fade and the slide side by side, with open_ as the state that both directions share.
 * Backdrop and popup are each optional.
 */
#include "game/feedback/ErrorNetworkUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void ErrorNetworkUIHandler::TurnOn() {
  open_ = true;
  gameObject().SetActive(true);
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    engine::ui::DOFade(*canvasGroup, 1.0f, fadeInDur).SetLink(this);
  }
  if (popup.rect) {
    popup.rect->anchoredPosition = popup.outer;
    engine::ui::DOAnchorPos(*popup.rect, popup.inner, popup.duration).SetEase(popup.ease).SetLink(this);
  }
}

// The object must stay active while the fade runs, so it is deactivated only on completion.
void ErrorNetworkUIHandler::TurnOff() {
  if (!open_) return;
  open_ = false;
  if (popup.rect) engine::ui::DOAnchorPos(*popup.rect, popup.outer, popup.duration).SetEase(engine::Ease::InBack).SetLink(this);
  engine::Ref<engine::GameObject> self = &gameObject();
  auto hide = [self, this] {
    // Rechecks open_ because TurnOn may have reopened the notice during the fade; self is tested
    // first in case the object is gone.
    if (self && !open_) self->SetActive(false);
  };
  if (canvasGroup)
    engine::ui::DOFade(*canvasGroup, 0.0f, fadeOutDur).SetLink(this).OnComplete(hide);
  else
    hide();
}
