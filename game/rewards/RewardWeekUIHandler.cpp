/*
 * Shows the hero calendar and pays the next day's hero. Opening the panel slides it in, redraws
 * ticks and highlight from the stored day counter, and starts a once-a-second countdown that
 * unlocks the claim if the wait ends meanwhile. Both claim buttons check canClaim and the free
 * hero cells, then meet in Pay, which places the heroes, restarts the shared clock and animates
 * the tick. The calendar position is derived from LastDay each time, so canClaim is the only claim
 * state held here.
 */
#include "game/rewards/RewardWeekUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/GameUtils.h"
#include "game/rewards/RewardBoard.h"
#include "game/rewards/RewardDayClock.h"
#include "game/rewards/RewardWeek.h"
#include "game/screens/GamePlayUIController.h"

namespace {
// The counter holds the last claimed day, and -1 stands for no claim yet or no manager.
int LastDay(const engine::World& world) { return GameManager::Instance(world) ? GameManager::Instance(world)->LastDay() : -1; }
}  // namespace

// Days claimed in the week on show: the finished week stays ticked until its next claim opens a new one.
int RewardWeekUIHandler::TickedDays() const {
  const int n = static_cast<int>(rewardWeeks.size());
  const int last = LastDay(world());
  if (n == 0 || last < 0) return 0;
  // With 7 days, last = 9 gives 9 % 7 + 1 = 3 ticks.
  const int inWeek = last % n + 1;
  // A full week (last = 6, inWeek = 7) shows 7 ticks during the wait and none once the next claim
  // is open.
  return canClaim && inWeek == n ? 0 : inWeek;
}

int RewardWeekUIHandler::NextDay() const {
  const int n = static_cast<int>(rewardWeeks.size());
  // Wraps round the calendar: last = -1 gives day 0, last = 6 gives day 0 again, last = 9 gives
  // day 3.
  return n == 0 ? 0 : (LastDay(world()) + 1) % n;
}

engine::Routine RewardWeekUIHandler::OnTurnOn() {
  if (popup) {
    // A slide still running from an earlier close would fight the new one over the position.
    engine::Tween::Kill(&popup->gameObject());
    popup->SetAnchoredPosition(popupOuter);
    engine::ui::DOAnchorPos(*popup, popupInner, popupTime).SetEase(popupEase).SetUpdate(true);
  }
  canClaim = false;
  co_await engine::Wait::NextFrame();
  UpdateReward();
  for (engine::ui::RectTransform* b : {claimBtn, claimx2Btn})
    if (b) {
      engine::Tween::Kill(&b->gameObject());
      b->SetLocalScale(0.0f);
    }
  // The delayed steps may run after the screen is gone, so they hold a Ref and test it instead of
  // using this.
  engine::Ref<RewardWeekUIHandler> self(this);
  GameUtils::ExcuteFunction(
      *this,
      [self] {
        RewardWeekUIHandler* h = self.Get();
        if (!h) return;
        if (h->claimx2Btn) engine::ui::DOScale(*h->claimx2Btn, 1.0f, 0.3f).SetUpdate(true);
        h->ClaimGray();
        // The plain claim button grows in 3 seconds after the doubled one.
        GameUtils::ExcuteFunction(
            *h,
            [self] {
              RewardWeekUIHandler* w = self.Get();
              if (w && w->claimBtn) engine::ui::DOScale(*w->claimBtn, 1.0f, 0.3f).SetUpdate(true);
            },
            3.0f);
      },
      0.3f);
  // Reopening must not leave two countdowns running.
  if (countdown_) StopRoutine(countdown_);
  countdown_ = StartRoutine(Countdown());
}

engine::Routine RewardWeekUIHandler::Countdown() {
  for (;;) {
    const int64_t left = RewardDayClock::SecondsLeft(world());
    if (timeTxt) {
      timeTxt->gameObject().SetActive(left > 0);
      if (left > 0) timeTxt->SetText("Next hero in " + GameUtility::SecondToTime(static_cast<int>(left)));
    }
    // The wait ran out while the panel was open.
    if (left <= 0 && !canClaim) {
      // Runs once per wait, because UpdateReward sets canClaim and the condition then fails.
      UpdateReward();
      ClaimGray();
    }
    co_await engine::Wait::RealtimeSeconds(1);
  }
}

void RewardWeekUIHandler::OnTurnedOff() {
  if (countdown_) StopRoutine(countdown_);
  countdown_ = {};
}

void RewardWeekUIHandler::TurnOff() {
  if (popup) {
    engine::Tween::Kill(&popup->gameObject());
    engine::ui::DOAnchorPos(*popup, popupOuter, popupTime).SetEase(engine::Ease::InBack).SetUpdate(true);
  }
  UIScreen::TurnOff();
}

void RewardWeekUIHandler::UpdateReward() {
  // Must come before TickedDays, which reads canClaim to decide whether a finished week is still
  // shown.
  canClaim = RewardDayClock::CanClaim(world());
  const int ticked = TickedDays();
  for (int i = 0; i < static_cast<int>(rewardWeeks.size()); ++i) {
    RewardWeek* d = rewardWeeks[i];
    if (!d) continue;
    if (d->clear) d->clear->SetActive(i < ticked);
    if (d->checkPoitn) d->checkPoitn->SetActive(false);
  }
  if (!canClaim || rewardWeeks.empty()) return;
  if (RewardWeek* next = rewardWeeks[NextDay()])
    if (next->checkPoitn) next->checkPoitn->SetActive(true);
}

void RewardWeekUIHandler::ClaimGray() {
  if (claimTxtGray) claimTxtGray->SetActive(!canClaim);
  if (claimBgGray) claimBgGray->SetActive(!canClaim);
  if (claimx2Gray) claimx2Gray->SetActive(!canClaim);
}

void RewardWeekUIHandler::Pay(int num) {
  // Read before Claimed moves the day counter on; afterwards NextDay would name the following day.
  // Callers make sure the calendar is not empty.
  const int day = NextDay();
  RewardWeek* d = rewardWeeks[day];
  if (d && !d->rewardList.empty()) RewardBoard::Place(world(), RewardListName(d->rewardList.front()), num);
  RewardDayClock::Claimed(world());
  canClaim = false;
  ClaimAnim(day);
}

void RewardWeekUIHandler::ClaimBtn() {
  // With no free cell the press does nothing, and the day stays claimable.
  if (!canClaim || rewardWeeks.empty() || RewardBoard::EmptyHeroCells(world()) < 1) return;
  Pay(1);
}

void RewardWeekUIHandler::ClaimDoubleBtn() {
  if (GamePlayUIController* r = GamePlayUIController::Instance(world())) r->CheckNetworkConnect();
  if (!canClaim || rewardWeeks.empty() || RewardBoard::EmptyHeroCells(world()) < 2) return;
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  engine::Ref<RewardWeekUIHandler> self(this);
  gm->ShowRewardAds(
      [self] {
        RewardWeekUIHandler* h = self.Get();
        // The day may have been claimed while the ad was showing, so both the flag and the clock
        // are asked again.
        if (!h || !h->canClaim || !RewardDayClock::CanClaim(h->world())) return;
        h->Pay(2);
      },
      nullptr, "OnGiveRewardWeek");
}

void RewardWeekUIHandler::ClaimAnim(int day) {
  if (day < 0 || day >= static_cast<int>(rewardWeeks.size())) return;
  RewardWeek* d = rewardWeeks[day];
  if (d && d->clear) {
    // A new week clears the old ticks first.
    if (day == 0)
      for (RewardWeek* w : rewardWeeks)
        if (w && w->clear) w->clear->SetActive(false);
    d->clear->SetActive(true);
    engine::Transform& t = d->clear->transform();
    if (t.ChildCount() > 0) {
      auto* tick = t.GetChild(0)->gameObject().GetComponent<engine::ui::RectTransform>();
      if (tick) {
        // The tick starts oversized and shrinks to its normal size.
        tick->SetLocalScale(1.4f);
        engine::ui::DOScale(*tick, 1.0f, 0.5f).SetEase(engine::Ease::InQuint).SetUpdate(true);
      }
    }
  }
  if (d && d->checkPoitn) d->checkPoitn->SetActive(false);
  ClaimGray();
}
