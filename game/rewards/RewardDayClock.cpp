/*
 * Measures the shared wait from the stored claim time and restarts it on each claim.
 */
#include "game/rewards/RewardDayClock.h"

#include "game/core/DailyClock.h"
#include "game/core/GameManager.h"
#include "game/rewards/RewardBoard.h"

int64_t RewardDayClock::SecondsLeft() {
  GameManager* gm = GameManager::Instance;
  // Without a manager a full day is reported, so CanClaim says no.
  if (!gm) return DailyClock::kDay;
  const uint64_t now = DailyClock::NowTicks();
  uint64_t since = gm->LastRewardWeekTime();
  // Settle may correct since; the corrected time is stored and saved before the wait is computed
  // from it.
  if (DailyClock::Settle(since, now)) {
    gm->SetLastRewardWeekTime(since);
    gm->SaveProfile();
  }
  return DailyClock::SecondsLeft(now, since);
}

void RewardDayClock::Claimed() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  gm->SetLastDay(gm->LastDay() + 1);
  gm->SetLastRewardWeekTime(DailyClock::NowTicks());
  RewardBoard::Save();
}
