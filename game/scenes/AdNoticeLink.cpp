/*
 * While enabled, passes the controller's not-ready event to the current gameplay screen; with no
 * screen the event is dropped.
 */
#include "game/scenes/AdNoticeLink.h"

#include "game/screens/GamePlayUIController.h"
#include "game/services/AdsController.h"

void AdNoticeLink::OnEnable() {
  subs_ += AdsController::AdsRewardNotReady.Subscribe([] {
    if (GamePlayUIController::Instance) GamePlayUIController::Instance->OnAdsRewardNotReady();
  });
}

void AdNoticeLink::OnDisable() { subs_.Clear(); }
