/*
 * Opens and closes a screen by fading its canvas group, with closing_ telling a pending close from
 * an open screen. TurnOn and TurnOff each kill the other's fade before starting their own.
 */
#include "game/screens/UIScreen.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"

void UIScreen::Awake() {
  if (!canvasGroup) canvasGroup = GetComponent<engine::ui::CanvasGroup>();
}

engine::Routine UIScreen::OnTurnOn() { co_return; }

bool UIScreen::IsOpen() const { return gameObject().ActiveInHierarchy() && !closing_; }

void UIScreen::TurnOn() {
  fade_.Kill();
  closing_ = false;
  // Cleared before activation, so the screen does not show at full strength ahead of the fade.
  if (canvasGroup) canvasGroup->SetAlpha(0);
  gameObject().SetActive(true);
  if (canvasGroup) {
    canvasGroup->SetInteractable(true);
    canvasGroup->SetBlocksRaycasts(true);
    fade_ = engine::ui::DOFade(*canvasGroup, 1, fadeInDur).SetUpdate(unscaledFades);
  }
  // Under an inactive parent the object is still not active, and the opening routine is not
  // started.
  if (gameObject().ActiveInHierarchy()) StartRoutine(OnTurnOn());
}

void UIScreen::TurnOn(const std::string&) { TurnOn(); }

void UIScreen::TurnOff() {
  if (!gameObject().ActiveSelf()) return;
  StopLoops();
  fade_.Kill();
  closing_ = true;
  engine::Ref<UIScreen> self(this);
  auto finish = [self] {
    UIScreen* s = self.Get();
    // Does nothing if the screen is gone or a TurnOn has cleared closing_ since.
    if (!s || !s->closing_) return;
    s->closing_ = false;
    s->OnTurnedOff();
    s->gameObject().SetActive(false);
  };
  // With no group to fade, or while hidden by a parent, the close finishes at once.
  if (!canvasGroup || !gameObject().ActiveInHierarchy()) {
    finish();
    return;
  }
  // Nothing under a closing screen can be pressed.
  canvasGroup->SetInteractable(false);
  fade_ = engine::ui::DOFade(*canvasGroup, 0, fadeOutDur).SetUpdate(unscaledFades).OnComplete(finish);
}
