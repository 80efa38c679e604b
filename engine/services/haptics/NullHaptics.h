#pragma once
// A device without haptics: every call is accepted and nothing happens.
#include "engine/services/haptics/Haptics.h"

namespace engine::services {

class NullHaptics final : public Haptics {
 public:
  void PlayPreset(HapticPreset) override {}
  void PlayTransient(float, float) override {}
  void Vibrate(int) override {}
  void Vibrate(const std::vector<int>&, int) override {}
  void Cancel() override {}
  bool HasVibrator() const override { return false; }
  std::string_view Name() const override { return "none"; }
};

}  // namespace engine::services
