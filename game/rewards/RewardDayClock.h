#pragma once
// The clock and day counter the daily and weekly rewards share: `lastRewardWeekTime` and `lastDay`.
#include <cstdint>

namespace engine {
class World;
}

class RewardDayClock {
 public:
  // Seconds left of the shared 24-hour wait (a stored time ahead of the clock is brought back first).
  static int64_t SecondsLeft(engine::World& world);
  static bool CanClaim(engine::World& world) { return SecondsLeft(world) <= 0; }
  // A claim: the day counter moves on, the wait starts now, and the profile is written.
  static void Claimed(engine::World& world);
};
