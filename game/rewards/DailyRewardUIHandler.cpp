/*
 * Drives the daily reward panel from RewardDayClock: while it is open, a routine refreshes once a
 * second to show either the claim buttons or the time left. ClaimBtn grants the first chosen card
 * at once and ClaimAll grants every card after a rewarded ad; both then report the claim to the
 * clock and close the panel. Each checks the board for room before it starts, so a full board
 * costs the player neither the claim nor an ad.
 */
#include "game/rewards/DailyRewardUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/rewards/RewardBoard.h"
#include "game/rewards/RewardDayClock.h"
#include "game/rewards/RewardDaily.h"
#include "game/screens/GamePlayUIController.h"

namespace {
void Notice(const engine::World& world, const std::string& text) {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world)) r->ShowLog(text);
}
}  // namespace

bool DailyRewardUIHandler::CanReward() { return RewardDayClock::CanClaim(world()); }

engine::Routine DailyRewardUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  Refresh();
  // Without this, turning the panel on again while a countdown still runs would leave two of them
  // refreshing.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(Countdown());
}

void DailyRewardUIHandler::OnTurnedOff() {
  if (countdown_) StopRoutine(countdown_);
  countdown_ = {};
}

// The buttons come back whenever a claim is possible again.
void DailyRewardUIHandler::Refresh() {
  const int64_t left = RewardDayClock::SecondsLeft(world());
  canClaim = left <= 0;
  // Zero scale makes the buttons vanish while their objects stay active; timeTxt is shown exactly
  // when they are not.
  for (engine::ui::RectTransform* b : {claimBtn, claimx2Btn})
    if (b) b->SetLocalScale(canClaim ? 1.0f : 0.0f);
  if (timeTxt) {
    timeTxt->gameObject().SetActive(!canClaim);
    if (!canClaim) timeTxt->SetText("Next reward in " + GameUtility::SecondToTime(static_cast<int>(left)));
  }
}

engine::Routine DailyRewardUIHandler::Countdown() {
  for (;;) {
    // Waits in real time, as the clock being shown does not depend on the speed of game time.
    co_await engine::Wait::RealtimeSeconds(1);
    Refresh();
  }
}

void DailyRewardUIHandler::ClaimBtn() {
  if (!CanReward()) return;
  currentReward = nullptr;
  for (RewardDaily* r : rewardDailies)
    if (r && r->IsChoose()) {
      currentReward = r;
      break;
    }
  if (!currentReward) {
    Notice(world(), GameConfigs::WARNING_SELECT_REWARD);
    return;
  }
  // A hero with nowhere to stand would be lost; the claim waits for room instead.
  if (currentReward->NeedsCell() && RewardBoard::EmptyHeroCells(world()) < 1) {
    Notice(world(), RewardBoard::kBoardFull);
    return;
  }
  currentReward->GetReward();
  RewardDayClock::Claimed(world());
  canClaim = false;
  TurnOff();
}

void DailyRewardUIHandler::ClaimAll() {
  if (!CanReward()) return;
  int cells = 0;
  // Each card that needs a cell adds 1, null cards add 0. With two hero cards and one free cell, 2
  // > 1 refuses the whole claim.
  for (RewardDaily* r : rewardDailies) cells += r && r->NeedsCell();
  if (cells > RewardBoard::EmptyHeroCells(world())) {
    Notice(world(), RewardBoard::kBoardFull);
    return;
  }
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  // The ad can outlast the panel, so the callback goes through a Ref and tests the claim again.
  engine::Ref<DailyRewardUIHandler> self(this);
  gm->ShowRewardAds(
      [self] {
        DailyRewardUIHandler* h = self.Get();
        if (!h || !h->CanReward()) return;  // gone, or claimed meanwhile
        for (RewardDaily* r : h->rewardDailies)
          if (r) r->GetReward();
        RewardDayClock::Claimed(h->world());
        h->canClaim = false;
        h->TurnOff();
      },
      nullptr, "OnGiveRewardWeek");
}

void DailyRewardUIHandler::CloseBtn() {
  TurnOff();
}
