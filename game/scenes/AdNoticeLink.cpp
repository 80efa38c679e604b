#include "game/scenes/AdNoticeLink.h"

#include "game/core/GameManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/services/AdsController.h"

void AdNoticeLink::OnEnable() {
  subs_ += AdsController::AdsRewardNotReady.Subscribe([] {
    if (GamePlayUIController::Instance) GamePlayUIController::Instance->OnAdsRewardNotReady();
  });
  subs_ += GameManager::OnNotice.Subscribe([](const std::string& text) {
    if (GamePlayUIController::Instance) GamePlayUIController::Instance->ShowLog(text);
  });
}

void AdNoticeLink::OnDisable() { subs_.Clear(); }
