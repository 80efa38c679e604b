#pragma once
// The phone's haptics engine: preset impact patterns, transient pulses and plain timed vibrations.
// The app opens one backend and makes it current: SDL haptics or controller rumble where a device
// exists, a recorder in headless runs and tests, nothing otherwise.
#include <string_view>
#include <vector>

namespace engine::services {

enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact };

class Haptics {
 public:
  virtual ~Haptics() = default;

  static Haptics* Current() { return current_; }
  static void SetCurrent(Haptics* haptics) { current_ = haptics; }

  virtual void PlayPreset(HapticPreset preset) = 0;
  // Intensity and sharpness are clamped to [0, 1].
  virtual void PlayTransient(float intensity, float sharpness) = 0;
  virtual void Vibrate(int milliseconds) = 0;
  // Alternating off/on durations in ms; `repeat` is the index to loop from, or -1 to play once.
  virtual void Vibrate(const std::vector<int>& pattern, int repeat) = 0;
  virtual void Cancel() = 0;
  virtual bool HasVibrator() const = 0;
  virtual std::string_view Name() const = 0;

 private:
  static inline Haptics* current_ = nullptr;
};

std::string_view PresetName(HapticPreset preset);

}  // namespace engine::services
