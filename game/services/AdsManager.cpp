/*
 * Turns rewarded-ad availability into a loaded and a not-loaded event. A check runs at start and
 * on each reload event from the ads controller; a miss starts a poll that ends with the loaded
 * event.
 */
#include "game/services/AdsManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/services/AdsController.h"

void AdsManager::Awake() {
  Singleton<AdsManager>::Awake();
  if (Instance(world()) != this) return;
  reloadSub_ = AdsController::OnRewardAdReload(world()).Subscribe([this] { CheckRewardLoaded(); });
}

void AdsManager::Start() { CheckRewardLoaded(); }

void AdsManager::OnDestroy() {
  reloadSub_.Reset();
  Singleton<AdsManager>::OnDestroy();
}

bool AdsManager::RewardReady() {
  return AdsController::Instance(world()) && AdsController::Instance(world())->IsRewardAdsReady();
}

bool AdsManager::Polling() const { return polling_; }

void AdsManager::CheckRewardLoaded() {
  if (RewardReady()) {
    OnRewardAdsLoaded(world()).Raise();
    return;
  }
  OnRewardAdsNotLoaded(world()).Raise();
  // Stops the earlier poll first, so repeated misses don't stack up polls that each raise the
  // event.
  StopRoutine(poll_);
  polling_ = true;
  poll_ = StartRoutine(Poll());
}

engine::Routine AdsManager::Poll() {
  while (!RewardReady()) co_await engine::Wait::Seconds(0.2f);
  polling_ = false;
  OnRewardAdsLoaded(world()).Raise();
}
