/*
 * Passes ad requests to the world's AdsController; without one, no rewarded ad is ready and
 * ShowBanner does nothing.
 */
#include "game/services/ControllerAds.h"

#include "game/services/AdsController.h"

bool ControllerAds::RewardedReady() {
  return AdsController::Instance(world_) && AdsController::Instance(world_)->IsRewardAdsReady();
}

void ControllerAds::ShowBanner() {
  if (AdsController::Instance(world_)) AdsController::Instance(world_)->ShowBanner();
}
