/*
 * Records consent on the continue press alone, with no check box, and opens each legal page from
 * its own button. Its continue event is separate from the link variant's, so a listener must
 * subscribe to the right one.
 */
#include "game/screens/PrivacyPolicyUIHandlerButtonType.h"

#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/screens/PrivacyAddresses.h"

void PrivacyPolicyUIHandlerButtonType::ContinueBtn() {
  if (GameManager::Instance(world())) GameManager::Instance(world())->GetUserData().SetIsAgree(world(), true);
  TurnOff();
  OnContinueBtnClick(world()).Raise();
}

void PrivacyPolicyUIHandlerButtonType::PrivacypolicyBtn() { engine::OpenUrl::Open(PrivacyAddresses::Shared().privacyPolicy); }

void PrivacyPolicyUIHandlerButtonType::TermsOfServiceBtn() {
  engine::OpenUrl::Open(PrivacyAddresses::Shared().termsOfService);
}
