/*
 * Turns each call into a record and sends it through Add, which stamps the time and appends it, so
 * the list keeps call order.
 */
#include "engine/services/haptics/RecordingHaptics.h"

#include <algorithm>
#include <numeric>

namespace engine::services {

void RecordingHaptics::Add(HapticRecord r) {
  // Without a time source each record is stamped 0.
  r.time = now_ ? now_() : 0.0;
  records_.push_back(std::move(r));
}

void RecordingHaptics::PlayPreset(HapticPreset preset) { Add({std::string(PresetName(preset))}); }

void RecordingHaptics::PlayTransient(float intensity, float sharpness) {
  Add({"Transient", std::clamp(intensity, 0.0f, 1.0f), std::clamp(sharpness, 0.0f, 1.0f)});
}

void RecordingHaptics::Vibrate(int milliseconds) { Add({"Vibrate", 0, 0, std::max(0, milliseconds)}); }

void RecordingHaptics::Vibrate(const std::vector<int>& pattern, int) {
  // Sums off and on durations alike: {0, 100, 50, 100} is recorded as 250 ms.
  Add({"Pattern", 0, 0, std::accumulate(pattern.begin(), pattern.end(), 0)});
}

void RecordingHaptics::Cancel() { Add({"Cancel"}); }

std::size_t RecordingHaptics::Count(std::string_view kind) const {
  return std::size_t(std::count_if(records_.begin(), records_.end(), [&](const HapticRecord& r) { return r.kind == kind; }));
}

}  // namespace engine::services
