#pragma once
// The 24-hour rules' clock: the local date and time in 100-nanosecond ticks since 1 January of year 1,
// read from the game services' clock (so --now and tests can set any date).
#include <cstdint>
#include <optional>
#include <string>

namespace engine {
class World;
}

#include "game/core/Clock.h"

class DailyClock {
 public:
  static constexpr int64_t kTicksPerSecond = 10000000;
  static constexpr int64_t kDay = 86400;

  // Now, local, in ticks.
  static uint64_t NowTicks(engine::World& world);
  // Seconds since 1970 (what Clock::Now gives) to local ticks, and back.
  static uint64_t ToLocalTicks(double unixSeconds);
  static double ToUnixSeconds(uint64_t localTicks);

  // 86400 - (now - since) / 10^7, whole seconds: what is left of a 24-hour wait; a claim at 0 or less.
  static int64_t SecondsLeft(uint64_t now, uint64_t since);

  // A stored time more than this far ahead of the clock is taken for damage, not for a clock set back.
  static constexpr int64_t kDamagedAhead = 30 * kDay;

  // A stored time ahead of the clock stays: the wait then runs until the clock passes it by 24 hours, so
  // setting the clock back and forth never opens a claim. Only a time more than kDamagedAhead ahead is
  // moved back to now, so it cannot lock a reward for years. True when `since` was changed.
  static bool Settle(uint64_t& since, uint64_t now);

  // "YYYY-MM-DDTHH:MM:SS", local time, to ticks; nothing for a malformed or impossible date.
  static std::optional<uint64_t> ParseLocal(const std::string& text);
};

// A clock that starts at a given local time and then runs with the real one (--now).
class StartedClock : public Clock {
 public:
  explicit StartedClock(uint64_t startLocalTicks);
  double Now() const override;

 private:
  double startUnix_;
  double startReal_;
};

// A clock that says what it is told (tests).
class SetClock : public Clock {
 public:
  explicit SetClock(uint64_t localTicks = 0) { Set(localTicks); }
  void Set(uint64_t localTicks) { unix_ = DailyClock::ToUnixSeconds(localTicks); }
  void Advance(double seconds) { unix_ += seconds; }
  double Now() const override { return unix_; }

 private:
  double unix_ = 0;
};
