/*
 * Runs a consent panel whose text carries two tappable links and whose continue button works only
 * once the toggle is on. Start joins the links into the title, TurnOn fades the panel in and
 * clears the last agreement a frame later, and ContinueBtn stores the consent, closes the panel
 * and raises the event. The open_ flag ties these together: it gates link taps, continuing and the
 * final hide.
 */
#include "game/feedback/PrivacyPolicyUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/feedback/LinkTap.h"
#include "game/feedback/PrivacyAddresses.h"

std::string PrivacyPolicyUIHandler::Link(const std::string& address, const std::string& caption) {
  return "<link=\"" + address + "\"><color=#2F6BFF> " + caption + " </color></link>";
}

void PrivacyPolicyUIHandler::Awake() {
  const PrivacyAddresses& a = PrivacyAddresses::Shared();
  // A link text that is already set is kept; only empty ones are built.
  if (termsLink.empty()) termsLink = Link(a.termsOfService, "Terms of Service");
  if (privacyLink.empty()) privacyLink = Link(a.privacyPolicy, "Privacy Policy");
}

void PrivacyPolicyUIHandler::Start() {
  if (title) title->SetText(des + termsLink + des2 + privacyLink);
}

void PrivacyPolicyUIHandler::Update() {
  if (open_) LinkTap::Poll(title);
}

void PrivacyPolicyUIHandler::TurnOn() {
  open_ = true;
  gameObject().SetActive(true);
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    engine::ui::DOFade(*canvasGroup, 1.0f, fadeInDur).SetLink(this);
  }
  StartRoutine(ClearAfterAFrame());
}

engine::Routine PrivacyPolicyUIHandler::ClearAfterAFrame() {
  co_await engine::Wait::NextFrame();
  // Set without notice, so OnToggleValueChange doesn't run; the flag and the grey object are
  // therefore brought in line by hand below.
  if (toggle) toggle->SetIsOnWithoutNotify(false);
  isAgree = false;
  ShowGray();
}

void PrivacyPolicyUIHandler::ShowGray() {
  if (grayBtn) grayBtn->SetActive(!isAgree);
}

void PrivacyPolicyUIHandler::OnToggleValueChange() {
  isAgree = toggle && toggle->IsOn();
  ShowGray();
}

void PrivacyPolicyUIHandler::TurnOff() {
  open_ = false;
  engine::Ref<engine::GameObject> self = &gameObject();
  auto hide = [self, this] {
    // TurnOn may reopen the panel while it is still fading out; without the open_ test the old
    // fade's end would switch it off.
    if (self && !open_) self->SetActive(false);
  };
  if (canvasGroup)
    engine::ui::DOFade(*canvasGroup, 0.0f, fadeOutDur).SetLink(this).OnComplete(hide);
  else
    hide();
}

void PrivacyPolicyUIHandler::ContinueBtn() {
  // TurnOff clears open_, so a second press during the fade-out raises nothing.
  if (!isAgree || !open_) return;
  if (GameManager::Instance) GameManager::Instance->GetUserData().SetIsAgree(true);
  TurnOff();
  OnContinueBtnClick.Raise();
}
