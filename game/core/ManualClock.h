#pragma once
// A clock that moves only when told to (tests).
#include "game/core/Clock.h"

class ManualClock : public Clock {
 public:
  explicit ManualClock(double now = 0) : now_(now) {}
  double Now() const override { return now_; }
  void Set(double now) { now_ = now; }
  void Advance(double seconds) { now_ += seconds; }

 private:
  double now_;
};
