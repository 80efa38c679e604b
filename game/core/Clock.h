#pragma once
// Wall-clock time for rewards, timers and analytics: seconds since 1970. This base reads the system clock.
#include <chrono>

class Clock {
 public:
  virtual ~Clock() = default;
  virtual double Now() const {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
};
