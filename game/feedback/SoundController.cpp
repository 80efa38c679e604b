/*
 * Reads the sound setting from the user data, on by default, and writes it through SoundManager,
 * which saves it.
 */
#include "game/feedback/SoundController.h"

#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

bool SoundController::ReadSetting() const {
  return GameManager::Instance(world()) ? GameManager::Instance(world())->GetUserData().soundOn : true;
}

void SoundController::WriteSetting(bool on) {
  if (SoundManager::Instance(world())) SoundManager::Instance(world())->SetSoundOn(on);
}
