#include "game/scenes/RewardAdsListener.h"

#include "engine/core/GameObject.h"
#include "game/board/BuyUnitBtn.h"
#include "game/services/AdsManager.h"

void RewardAdsListener::OnEnable() {
  subs_ += AdsManager::OnRewardAdsLoaded.Subscribe([this] {
    if (auto* b = gameObject().GetComponent<BuyUnitBtn>()) b->SetRewardAdsReady(true);
  });
  subs_ += AdsManager::OnRewardAdsNotLoaded.Subscribe([this] {
    if (auto* b = gameObject().GetComponent<BuyUnitBtn>()) b->SetRewardAdsReady(false);
  });
}

void RewardAdsListener::OnDisable() { subs_.Clear(); }
