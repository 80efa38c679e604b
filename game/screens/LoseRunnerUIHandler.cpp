/*
 * Runs the popup after a loss in the run phase, which ends in a revive or a reload of the scene.
 * TurnOn leaves it transparent and OnTurnOn fades it in later. A rewarded success spends
 * canRevive, which nothing here gives back, and reloading_ lets a retry through once. Both ways
 * out restore the banner.
 */
#include "game/screens/LoseRunnerUIHandler.h"

#include "engine/core/World.h"
#include "game/core/GameServices.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "game/core/AdServices.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GamePlayUIController.h"

// Shown at once but transparent; it fades in after 1.9 s, when the master's fall has played.
void LoseRunnerUIHandler::TurnOn() {
  if (reviveBtn) reviveBtn->SetActive(revivePointPassed && canRevive);
  UIScreen::TurnOn();
  if (canvasGroup) {
    // A fade left from an earlier opening would raise the alpha again during the wait.
    engine::Tween::Kill(canvasGroup);
    canvasGroup->SetAlpha(0);
  }
}

engine::Routine LoseRunnerUIHandler::OnTurnOn() {
  co_await engine::Wait::Seconds(1.9f);
  if (IMediationAds* ads = AdServices::Of(gameObject().world()).mediation) ads->ReshowCollapeBanner();
  SoundManager::Play(world(), GameConfigs::SHOW_LOSE_POPUP, 0.8f);
  if (canvasGroup) engine::ui::DOFade(*canvasGroup, 1.0f, fadeInDur);
}

void LoseRunnerUIHandler::TurnOff() {
  ShowBannerHideMrec();
  UIScreen::TurnOff();
}

void LoseRunnerUIHandler::ShowBannerHideMrec() {
  if (IMediationAds* ads = AdServices::Of(gameObject().world()).mediation) {
    ads->ShowBanner();
    ads->HideMrec();
  }
}

void LoseRunnerUIHandler::ReviveBtn() {
  if (!canRevive) return;
  // The advertisement may finish after this screen is gone, so the callback checks the reference
  // first.
  engine::Ref<LoseRunnerUIHandler> self = this;
  if (GameManager* gm = GameManager::Instance(world()))
    gm->ShowRewardAds([self] { if (auto* s = self.Get()) s->OnSuccessRewardAds(); }, nullptr, "OnRevive");
}

void LoseRunnerUIHandler::OnSuccessRewardAds() {
  if (!canRevive) return;  // one revive per level, even if two successes arrive
  // Spent before onRevive is raised, so a listener that comes back here finds no revive left.
  canRevive = false;
  TurnOff();
  onRevive.Raise();
}

void LoseRunnerUIHandler::TryAgainBtn() {
  if (reloading_) return;
  // Set before the advertisement, so repeated presses cannot show another one or reload twice.
  reloading_ = true;
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->canShowInterAds) {
    gm->ShowInterAds("");
    GamePlayUIController::OnInterAdsPlay(world()).Raise();
  }
  if (gm) gm->ResetData();
  ShowBannerHideMrec();
  if (GamePlayUIController* router = GamePlayUIController::Instance(world()); router && router->blackLoad)
    engine::ui::DOFade(*router->blackLoad, 1.0f, 0.5f);
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
}
