#pragma once
// Headless runs and tests: records every haptic a player would have felt, stamped with game time.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/services/haptics/Haptics.h"

namespace engine::services {

struct HapticRecord {
  std::string kind;  // "MediumImpact", "Transient", "Vibrate", "Pattern", "Cancel", ...
  float intensity = 0.0f;
  float sharpness = 0.0f;
  int milliseconds = 0;
  double time = 0.0;
};

class RecordingHaptics final : public Haptics {
 public:
  void PlayPreset(HapticPreset preset) override;
  void PlayTransient(float intensity, float sharpness) override;
  void Vibrate(int milliseconds) override;
  void Vibrate(const std::vector<int>& pattern, int repeat) override;
  void Cancel() override;
  bool HasVibrator() const override { return true; }
  std::string_view Name() const override { return "recording"; }

  void SetTimeSource(std::function<double()> now) { now_ = std::move(now); }
  const std::vector<HapticRecord>& Records() const { return records_; }
  std::size_t Count(std::string_view kind) const;
  void Clear() { records_.clear(); }

 private:
  void Add(HapticRecord r);
  std::function<double()> now_;
  std::vector<HapticRecord> records_;
};

}  // namespace engine::services
