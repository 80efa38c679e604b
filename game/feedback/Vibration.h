#pragma once
// The device's plain vibrator, for timed vibrations; gated by the player's setting like every haptic.
#include <vector>

class Vibration {
 public:
  static void Vibrate();
  static void Vibrate(long milliseconds);
  static void Vibrate(const std::vector<long>& pattern, int repeat);
  static bool HasVibrator();
  static void Cancel();
};
