#pragma once
// The phone's haptics engine: preset impact patterns, transient pulses and plain timed vibrations.
// Each world has its own: the app opens one backend for its world (SDL haptics or controller rumble
// where a device exists, a recorder in headless runs and tests), and a world without one feels nothing.
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class World;
}

namespace engine::services {

enum class HapticPreset { LightImpact, MediumImpact, HeavyImpact };

class Haptics {
 public:
  virtual ~Haptics() = default;

  // The world's haptics, or null.
  static Haptics* Of(const World& world);
  // Gives the world haptics it keeps until it goes or others replace them (null: none).
  static void Use(World& world, std::unique_ptr<Haptics> haptics);
  // Lends the world haptics owned elsewhere (null takes them back).
  static void Lend(World& world, Haptics* haptics);

  virtual void PlayPreset(HapticPreset preset) = 0;
  // Intensity and sharpness are clamped to [0, 1].
  virtual void PlayTransient(float intensity, float sharpness) = 0;
  virtual void Vibrate(int milliseconds) = 0;
  // Alternating off/on durations in ms; `repeat` is the index to loop from, or -1 to play once.
  virtual void Vibrate(const std::vector<int>& pattern, int repeat) = 0;
  virtual void Cancel() = 0;
  virtual bool HasVibrator() const = 0;
  virtual std::string_view Name() const = 0;
};

std::string_view PresetName(HapticPreset preset);

}  // namespace engine::services
