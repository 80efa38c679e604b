/*
 * Polls two keys each frame and starts transitions with empty callbacks, but only while the
 * manager exists with m_TestMode set.
 */
#include "game/screens/ScreenTransitionManager.h"

#include "engine/input/Input.h"
#include "game/services/QuillonManager.h"

void ScreenTransitionManager::Update() {
  if (!QuillonManager::Instance(world()) || !QuillonManager::Instance(world())->m_TestMode) return;
  if (engine::Input::Of(world()).GetKeyDown('t')) StartScene([] {});
  if (engine::Input::Of(world()).GetKeyDown('y')) HighLightArea([] {});
}
