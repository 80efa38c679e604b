/*
 * Reads the vibration switch from the player's profile, defaulting to on without a GameManager,
 * and writes changes through SoundManager.
 */
#include "game/feedback/VibrateController.h"

#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

bool VibrateController::ReadSetting() const {
  return GameManager::Instance(world()) ? GameManager::Instance(world())->GetUserData().vibrateOn : true;
}

void VibrateController::WriteSetting(bool on) {
  if (SoundManager::Instance(world())) SoundManager::Instance(world())->SetVibrateOn(on);
}
