// The clock of the 24-hour rules: local ticks, the boundary, a stored time ahead of the clock, --now.
#include <gtest/gtest.h>

#include "game/core/DailyClock.h"
#include "game/core/UserData.h"

namespace {

TEST(DailyClock, ParsesLocalDatesAndRefusesMalformedOnes) {
  EXPECT_EQ(DailyClock::ParseLocal("2001-01-01T00:00:00"), UserData::kTicks2001);
  EXPECT_EQ(*DailyClock::ParseLocal("2024-03-01T00:00:00") - *DailyClock::ParseLocal("2024-02-28T00:00:00"),
            2ull * 86400 * DailyClock::kTicksPerSecond)
      << "2024 is a leap year";
  for (const char* bad : {"", "2027-01-05", "2027-01-05 23:59:00", "2027-13-01T00:00:00", "2027-02-29T00:00:00",
                          "2027-01-05T24:00:00", "2027-01-05T23:59:00Z", "27-01-05T23:59:00",
                          "+027-01-01T10:00:00", " 2027-01-01T10:00", "2027-+1-01T10:00:00", "2027-01-01T-1:00:00",
                          "2027-01-01T10:00:+5"})
    EXPECT_FALSE(DailyClock::ParseLocal(bad)) << bad;
}

TEST(DailyClock, LocalTicksRoundTripThroughTheSystemClock) {
  const uint64_t t = *DailyClock::ParseLocal("2027-07-14T08:30:15");
  // The way through Unix time keeps whole seconds, which is why a parsed time comes back
  // unchanged.
  EXPECT_EQ(DailyClock::ToLocalTicks(DailyClock::ToUnixSeconds(t)), t);
  SetClock clock(t);
  EXPECT_EQ(DailyClock::ToLocalTicks(clock.Now()), t);
}

TEST(DailyClock, TheWaitEndsAtExactly86400WholeSeconds) {
  const uint64_t since = *DailyClock::ParseLocal("2027-01-05T23:59:00");
  const int64_t s = DailyClock::kTicksPerSecond;
  EXPECT_EQ(DailyClock::SecondsLeft(since + 86399 * s, since), 1);
  // One tick short of a day counts as 86,399 elapsed seconds, so 1 is left.
  EXPECT_EQ(DailyClock::SecondsLeft(since + 86400 * s - 1, since), 1) << "whole seconds, truncated";
  EXPECT_EQ(DailyClock::SecondsLeft(since + 86400 * s, since), 0);
  // The result is not held at zero: 86,400 - 90,000 = -3,600.
  EXPECT_EQ(DailyClock::SecondsLeft(since + 90000 * s, since), -3600);
}

// A stored time ahead of the clock stays, and the wait runs a day past it; only a time more than 30 days
// ahead is damage, brought back to now.
TEST(DailyClock, AStoredTimeAheadOfTheClockStaysUnlessItIsMoreThanThirtyDaysAhead) {
  const uint64_t now = *DailyClock::ParseLocal("2027-01-05T12:00:00");
  const uint64_t s = DailyClock::kTicksPerSecond;
  for (const uint64_t ahead : {uint64_t{1}, 86400 * s, 30 * 86400 * s}) {
    uint64_t since = now + ahead;
    EXPECT_FALSE(DailyClock::Settle(since, now)) << ahead / s;
    EXPECT_EQ(since, now + ahead);
    EXPECT_EQ(DailyClock::SecondsLeft(now, since), 86400 + static_cast<int64_t>(ahead / s));
  }
  for (uint64_t since : {now + 30 * 86400 * s + 1, *DailyClock::ParseLocal("2031-06-01T00:00:00"), ~uint64_t{0}}) {
    EXPECT_TRUE(DailyClock::Settle(since, now));
    EXPECT_EQ(since, now);
    EXPECT_EQ(DailyClock::SecondsLeft(now, since), 86400) << "a full day from now, not until 2031";
  }
}

}  // namespace
