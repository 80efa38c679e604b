/*
 * Checks the setting, then looks up the haptics service; if either is missing or off, the call
 * does nothing.
 */
#include "game/feedback/HapticFeedback.h"

#include "engine/services/haptics/Haptics.h"
#include "game/core/GameManager.h"

using engine::services::Haptics;

bool HapticFeedback::Enabled(const engine::World& world) {
  // The instance is tested before its user data is read, so a world without a GameManager counts
  // as vibration off.
  return GameManager::Instance(world) && GameManager::Instance(world)->GetUserData().vibrateOn;
}

void HapticFeedback::MediumImpact(engine::World& world) {
  if (!Enabled(world)) return;
  if (Haptics* h = Haptics::Of(world)) h->PlayPreset(engine::services::HapticPreset::MediumImpact);
}

void HapticFeedback::Transient(engine::World& world, float intensity, float sharpness) {
  if (!Enabled(world)) return;
  if (Haptics* h = Haptics::Of(world)) h->PlayTransient(intensity, sharpness);
}
