/*
 * Keeps one haptics object per world, in a slot that holds it as owned or borrowed, and gives the
 * presets their text names.
 */
#include "engine/services/haptics/Haptics.h"

#include "engine/core/World.h"

namespace engine::services {

namespace {
// The world's slot: haptics it owns, or ones lent to it.
struct WorldHaptics {
  std::unique_ptr<Haptics> owned;
  // What Of returns. Lent haptics stay the lender's, so they must outlive their use through the
  // world.
  Haptics* active = nullptr;
};
}  // namespace

Haptics* Haptics::Of(const World& world) {
  const WorldHaptics* slot = world.Find<WorldHaptics>();
  return slot ? slot->active : nullptr;
}

void Haptics::Use(World& world, std::unique_ptr<Haptics> haptics) {
  auto& slot = world.Emplace<WorldHaptics>();
  slot.owned = std::move(haptics);
  // Taken from the slot, since the parameter is null after the move.
  slot.active = slot.owned.get();
}

void Haptics::Lend(World& world, Haptics* haptics) {
  if (!haptics) {
    world.Remove<WorldHaptics>();
    return;
  }
  world.Emplace<WorldHaptics>().active = haptics;
}

std::string_view PresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
  }
  return "?";
}

}  // namespace engine::services
