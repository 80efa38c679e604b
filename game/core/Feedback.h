#pragma once
// Sounds and haptics the game asks for. This base plays nothing: a headless run or a test without ears.
#include <string_view>

// Merge: a pick-up, drop or merge on the board; Hit: a unit takes damage; MasterDeath: the run ends in a fall.
enum class Haptic { Merge, Hit, MasterDeath };

class Feedback {
 public:
  virtual ~Feedback() = default;
  virtual void PlaySound(std::string_view key, float volumeScale) { (void)key, (void)volumeScale; }
  virtual void PlayHaptic(Haptic kind) { (void)kind; }
};
