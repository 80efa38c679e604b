#pragma once
// The one door for the game's haptics: every call is gated by the player's vibration setting, read
// at the moment of the call, and then handed to the world's haptics service.
namespace engine {
class World;
}

class HapticFeedback {
 public:
  // Pick-up, drop, merge, a unit pressed, a unit hit.
  static void MediumImpact(engine::World& world);
  // The master's death: intensity and sharpness 0.5.
  static void Transient(engine::World& world, float intensity, float sharpness);
  // The player's setting; false without a profile.
  static bool Enabled(const engine::World& world);
};
