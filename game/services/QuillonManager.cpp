/*
 * Starts the studio server check from the scene and opens the studio's popups. The rated flag
 * lives in the preferences, where anything but 1 counts as not rated.
 */
#include "game/services/QuillonManager.h"

#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "game/services/GameUtils.h"
#include "game/services/QuillonClient.h"

bool QuillonManager::IsRateDone(engine::World& world) {
  return engine::Preferences::Of(world).GetInt("IsRateDone", 0) == 1;
}
void QuillonManager::SetIsRateDone(engine::World& world, bool v) {
  engine::Preferences::Of(world).SetInt("IsRateDone", v ? 1 : 0);
}

void QuillonManager::Awake() {
  // Set ahead of the base Awake so that the flag already holds when that runs.
  keepAcrossScenes = true;
  Singleton::Awake();
}

void QuillonManager::Start() {
  // A second manager in the world skips this, so it does not repeat the server check.
  if (Instance(world()) == this) QuillonClient::Initialize(world());
}

void QuillonManager::Update() {
  // The keys work in test mode only; "a" still shows nothing once the rating is done.
  if (!m_TestMode) return;
  if (engine::Input::Of(world()).GetKeyDown('a')) ShowRatePopup();
  if (engine::Input::Of(world()).GetKeyDown('s')) ShowUpdatePopup();
}

void QuillonManager::ShowRatePopup() {
  if (!IsRateDone(world())) GameUtils::ShowDialog(gameObject().world(), PopupType::RATE);
}
void QuillonManager::ShowUpdatePopup() { GameUtils::ShowDialog(gameObject().world(), PopupType::UPDATE); }
void QuillonManager::ShowMessageDialog() { GameUtils::ShowDialog(gameObject().world(), PopupType::SIMPLE); }
