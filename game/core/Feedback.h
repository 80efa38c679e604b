#pragma once
// Sounds and haptics the game asks for. This base plays nothing: a headless run or a test without ears.
#include <string_view>

enum class Haptic { Merge, Hit };

class Feedback {
 public:
  virtual ~Feedback() = default;
  virtual void PlaySound(std::string_view key, float volumeScale) { (void)key, (void)volumeScale; }
  virtual void PlayHaptic(Haptic kind) { (void)kind; }
};
