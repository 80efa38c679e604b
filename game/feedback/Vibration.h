#pragma once
// The device's plain vibrator, for timed vibrations; gated by the player's setting like every haptic.
#include <vector>

namespace engine {
class World;
}

class Vibration {
 public:
  static void Vibrate(engine::World& world);
  static void Vibrate(engine::World& world, long milliseconds);
  static void Vibrate(engine::World& world, const std::vector<long>& pattern, int repeat);
  static bool HasVibrator(const engine::World& world);
  static void Cancel(const engine::World& world);
};
