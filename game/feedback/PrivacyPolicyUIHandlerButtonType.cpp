/*
 * Shows a consent panel where pressing continue is itself the agreement, with no toggle to check.
 * ContinueBtn stores the consent, starts the fade-out and raises the event, while the other two
 * buttons open the policy and terms addresses.
 */
#include "game/feedback/PrivacyPolicyUIHandlerButtonType.h"

#include "engine/core/GameObject.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/feedback/PrivacyAddresses.h"

void PrivacyPolicyUIHandlerButtonType::TurnOn() {
  gameObject().SetActive(true);
  // Without a canvas group the panel just appears, already active.
  if (!canvasGroup) return;
  canvasGroup->SetAlpha(0.0f);
  engine::ui::DOFade(*canvasGroup, 1.0f, fadeInDur).SetLink(this);
}

void PrivacyPolicyUIHandlerButtonType::TurnOff() {
  engine::Ref<engine::GameObject> self = &gameObject();
  if (!canvasGroup) {
    gameObject().SetActive(false);
    return;
  }
  engine::ui::DOFade(*canvasGroup, 0.0f, fadeOutDur).SetLink(this).OnComplete([self] {
    if (self) self->SetActive(false);
  });
}

void PrivacyPolicyUIHandlerButtonType::ContinueBtn() {
  // Stored before the event is raised, so its listeners already find the consent in the user data.
  if (GameManager::Instance) GameManager::Instance->GetUserData().SetIsAgree(true);
  TurnOff();
  OnContinueBtnClick.Raise();
}

void PrivacyPolicyUIHandlerButtonType::PrivacypolicyBtn() { engine::OpenUrl::Open(PrivacyAddresses::Shared().privacyPolicy); }

void PrivacyPolicyUIHandlerButtonType::TermsOfServiceBtn() {
  engine::OpenUrl::Open(PrivacyAddresses::Shared().termsOfService);
}
