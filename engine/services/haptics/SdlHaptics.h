#pragma once
// Haptics on the desktop: the first force-feedback device with rumble, else the first game
// controller that can rumble. Open() fails when neither is there, and the app then uses none.
#include <memory>
#include <string>

#include "engine/services/haptics/Haptics.h"

namespace engine::services {

class SdlHaptics final : public Haptics {
 public:
  SdlHaptics();
  ~SdlHaptics() override;
  SdlHaptics(const SdlHaptics&) = delete;
  SdlHaptics& operator=(const SdlHaptics&) = delete;

  bool Open(std::string* error = nullptr);
  void Close();

  void PlayPreset(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;
  void Vibrate(int milliseconds) override;
  void Vibrate(const std::vector<int>& pattern, int repeat) override;
  void Cancel() override;
  bool HasVibrator() const override;
  std::string_view Name() const override { return "sdl"; }

 private:
  void Rumble(float strength, int milliseconds);
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine::services
