/*
 * Forwards impact and transient requests to the current haptics service once the profile's
 * vibration flag allows it; without a game manager or a service a call does nothing.
 */
#include "game/feedback/HapticFeedback.h"

#include "engine/services/haptics/Haptics.h"
#include "game/core/GameManager.h"

using engine::services::Haptics;

bool HapticFeedback::Enabled() { return GameManager::Instance && GameManager::Instance->GetUserData().vibrateOn; }

void HapticFeedback::MediumImpact() {
  if (!Enabled()) return;
  if (Haptics* h = Haptics::Current()) h->PlayPreset(engine::services::HapticPreset::MediumImpact);
}

void HapticFeedback::Transient(float intensity, float sharpness) {
  if (!Enabled()) return;
  if (Haptics* h = Haptics::Current()) h->PlayTransient(intensity, sharpness);
}
