#pragma once
// The one door for the game's haptics: every call is gated by the player's vibration setting, read
// at the moment of the call, and then handed to the current haptics service.
class HapticFeedback {
 public:
  // Pick-up, drop, merge, a unit pressed, a unit hit.
  static void MediumImpact();
  // The master's death: intensity and sharpness 0.5.
  static void Transient(float intensity, float sharpness);
  // The player's setting; false without a profile.
  static bool Enabled();
};
