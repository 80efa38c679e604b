/*
 * Converts between Unix seconds and local-time ticks counted from year 1, and builds the daily
 * timer rules on those ticks. Local time comes from the system's time zone at the moment
 * concerned, so daylight saving is included. ParseLocal gives ticks on the same scale, and
 * StartedClock turns such a start time into a clock that runs on from it.
 */
#include "game/core/DailyClock.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "game/core/GameServices.h"

namespace {
// 1 January 1970 in ticks since 1 January of year 1.
constexpr int64_t kEpochTicks = 621355968000000000LL;

int64_t LocalOffsetSeconds(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  return local.tm_gmtoff;
}

double RealSeconds() {
  // The steady clock has no meaningful date, but it does not jump when the system time is changed,
  // so differences are reliable.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

uint64_t DailyClock::ToLocalTicks(double unixSeconds) {
  // Rounding down keeps the fraction positive before 1970 too: -0.5 becomes -1 and 0.5. Whole
  // seconds are then multiplied as integers, which keeps digits a double would lose.
  const double whole = std::floor(unixSeconds);
  const int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(whole));
  const int64_t ticks = static_cast<int64_t>(whole) * kTicksPerSecond +
                        static_cast<int64_t>((unixSeconds - whole) * kTicksPerSecond) + offset * kTicksPerSecond;
  return static_cast<uint64_t>(ticks + kEpochTicks);
}

double DailyClock::ToUnixSeconds(uint64_t localTicks) {
  const int64_t localUnixTicks = static_cast<int64_t>(localTicks) - kEpochTicks;
  const double local = static_cast<double>(localUnixTicks) / kTicksPerSecond;
  // The offset in force at that moment; asked twice so a time next to a daylight-saving change settles.
  int64_t offset = LocalOffsetSeconds(static_cast<std::time_t>(local));
  // The first lookup read local time as if it were UTC, so it can be off by the offset itself;
  // this one uses the corrected moment.
  offset = LocalOffsetSeconds(static_cast<std::time_t>(local - offset));
  return local - static_cast<double>(offset);
}

uint64_t DailyClock::NowTicks(engine::World& world) { return ToLocalTicks(GameServices::Of(world).clock().Now()); }

int64_t DailyClock::SecondsLeft(uint64_t now, uint64_t since) {
  const int64_t elapsed = (static_cast<int64_t>(now) - static_cast<int64_t>(since)) / kTicksPerSecond;
  // Part seconds of elapsed time are dropped. An hour after since, 82800 remain; past a full day
  // the result is negative.
  return kDay - elapsed;
}

bool DailyClock::Settle(uint64_t& since, uint64_t now) {
  // The first test also protects the unsigned subtraction from wrapping. A stamp ahead of now by
  // no more than the tolerance is kept.
  if (since <= now || since - now <= static_cast<uint64_t>(kDamagedAhead * kTicksPerSecond)) return false;
  since = now;
  return true;
}

std::optional<uint64_t> DailyClock::ParseLocal(const std::string& text) {
  // Digits only where the numbers stand: sscanf alone would take "+027" or " 27" for a year.
  static constexpr char kShape[] = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != sizeof kShape - 1) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i)
    if (kShape[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(text[i])) : text[i] != kShape[i]) return std::nullopt;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &y, &mo, &d, &h, &mi, &s) != 6) return std::nullopt;
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
    return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // 29 February passes only in a leap year: 2000 and 2024 qualify, 1900 does not.
  if (d > kDays[mo - 1] + (mo == 2 && leap ? 1 : 0)) return std::nullopt;
  // Days since 1 January of year 1 (proleptic Gregorian).
  const int64_t py = y - 1;
  // Whole years before y, with their leap days. For 1970, py is 1969: 718685 + 492 - 19 + 4 =
  // 719162 days, which matches kEpochTicks.
  int64_t days = py * 365 + py / 4 - py / 100 + py / 400;
  for (int m = 1; m < mo; ++m) days += kDays[m - 1] + (m == 2 && leap ? 1 : 0);
  days += d - 1;
  const int64_t seconds = days * kDay + h * 3600 + mi * 60 + s;
  return static_cast<uint64_t>(seconds * kTicksPerSecond);
}

StartedClock::StartedClock(uint64_t startLocalTicks)
    : startUnix_(DailyClock::ToUnixSeconds(startLocalTicks)), startReal_(RealSeconds()) {}

// Wall-clock changes after construction have no effect: ten real seconds later this is the start
// plus ten.
double StartedClock::Now() const { return startUnix_ + (RealSeconds() - startReal_); }
