/*
 * Holds play behind a consent sentence with tappable links. Awake builds the links, Start joins
 * them into the text, and Update polls for taps while the screen is open. The check box drives
 * isAgree, which both hides the gray button and lets ContinueBtn through.
 */
#include "game/screens/PrivacyPolicyUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/screens/LinkTap.h"
#include "game/screens/PrivacyAddresses.h"

std::string PrivacyPolicyUIHandler::Link(const std::string& address, const std::string& caption) {
  return "<link=\"" + address + "\"><color=#2F6BFF> " + caption + " </color></link>";
}

void PrivacyPolicyUIHandler::Awake() {
  UIScreen::Awake();
  const PrivacyAddresses& a = PrivacyAddresses::Shared();
  // A link already set on the component is kept; only an empty one is built from the shared
  // addresses.
  if (termsLink.empty()) termsLink = Link(a.termsOfService, "Terms of Service");
  if (privacyLink.empty()) privacyLink = Link(a.privacyPolicy, "Privacy Policy");
}

void PrivacyPolicyUIHandler::Start() {
  if (title) title->SetText(des + termsLink + des2 + privacyLink);
}

void PrivacyPolicyUIHandler::Update() {
  if (IsOpen()) LinkTap::Poll(title);
}

void PrivacyPolicyUIHandler::TurnOn() {
  if (!IsOpen()) UIScreen::TurnOn();
}

engine::Routine PrivacyPolicyUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  // The box is cleared without its notification, so isAgree and the gray button are reset by hand
  // below.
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

void PrivacyPolicyUIHandler::ContinueBtn() {
  if (!isAgree || !IsOpen()) return;
  if (GameManager::Instance(world())) GameManager::Instance(world())->GetUserData().SetIsAgree(world(), true);
  // Consent is recorded and the screen closed before the event, so listeners find both done.
  TurnOff();
  OnContinueBtnClick(world()).Raise();
}
