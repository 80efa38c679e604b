/*
 * Forwards the board's ad calls to the ads controller; without one, no reward is ready and the
 * banner call does nothing.
 */
#include "game/services/ControllerAds.h"

#include "game/services/AdsController.h"

bool ControllerAds::RewardedReady() { return AdsController::Instance && AdsController::Instance->IsRewardAdsReady(); }

void ControllerAds::ShowBanner() {
  if (AdsController::Instance) AdsController::Instance->ShowBanner();
}
