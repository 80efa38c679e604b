#include "engine/services/haptics/Haptics.h"

namespace engine::services {

std::string_view PresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
  }
  return "?";
}

}  // namespace engine::services
