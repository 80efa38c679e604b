/*
 * Subscribes to the loaded and not-loaded events on enable, looks the buy button up again at each
 * event so that a missing one is skipped, and drops both subscriptions on disable.
 */
#include "game/scenes/RewardAdsListener.h"

#include "engine/core/GameObject.h"
#include "game/board/BuyUnitBtn.h"
#include "game/services/AdsManager.h"

void RewardAdsListener::OnEnable() {
  subs_ += AdsManager::OnRewardAdsLoaded(world()).Subscribe([this] {
    if (auto* b = gameObject().GetComponent<BuyUnitBtn>()) b->SetRewardAdsReady(true);
  });
  subs_ += AdsManager::OnRewardAdsNotLoaded(world()).Subscribe([this] {
    if (auto* b = gameObject().GetComponent<BuyUnitBtn>()) b->SetRewardAdsReady(false);
  });
}

void RewardAdsListener::OnDisable() { subs_.Clear(); }
