#include "game/screens/PrivacyPolicyUIHandlerButtonType.h"

#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/screens/PrivacyAddresses.h"

void PrivacyPolicyUIHandlerButtonType::ContinueBtn() {
  if (GameManager::Instance) GameManager::Instance->GetUserData().SetIsAgree(true);
  TurnOff();
  OnContinueBtnClick.Raise();
}

void PrivacyPolicyUIHandlerButtonType::PrivacypolicyBtn() { engine::OpenUrl::Open(PrivacyAddresses::Shared().privacyPolicy); }

void PrivacyPolicyUIHandlerButtonType::TermsOfServiceBtn() {
  engine::OpenUrl::Open(PrivacyAddresses::Shared().termsOfService);
}
