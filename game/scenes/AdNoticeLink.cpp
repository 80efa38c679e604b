/*
 * Passes the ads controller's reward-not-ready event to the screen router while enabled; with no
 * router it is dropped.
 */
#include "game/scenes/AdNoticeLink.h"

#include "game/screens/GamePlayUIController.h"
#include "game/services/AdsController.h"

void AdNoticeLink::OnEnable() {
  subs_ += AdsController::AdsRewardNotReady(world()).Subscribe([this] {
    if (GamePlayUIController* router = GamePlayUIController::Instance(world())) router->OnAdsRewardNotReady();
  });
}

void AdNoticeLink::OnDisable() { subs_.Clear(); }
