/*
 * Measures the shared 24-hour wait from one stored start time, which a claim resets to now
 * together with moving the day counter on.
 */
#include "game/rewards/RewardDayClock.h"

#include "game/core/DailyClock.h"
#include "game/core/GameManager.h"
#include "game/rewards/RewardBoard.h"

int64_t RewardDayClock::SecondsLeft(engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  // Without a manager a full day is reported, so CanClaim stays false.
  if (!gm) return DailyClock::kDay;
  const uint64_t now = DailyClock::NowTicks(world);
  uint64_t since = gm->LastRewardWeekTime();
  // The profile is written only when Settle changed the stored time.
  if (DailyClock::Settle(since, now)) {
    gm->SetLastRewardWeekTime(since);
    gm->SaveProfile();
  }
  return DailyClock::SecondsLeft(now, since);
}

void RewardDayClock::Claimed(engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  if (!gm) return;
  gm->SetLastDay(gm->LastDay() + 1);
  gm->SetLastRewardWeekTime(DailyClock::NowTicks(world));
  RewardBoard::Save(world);
}
