#include "game/screens/ScreenTransitionManager.h"

#include "engine/input/Input.h"
#include "game/services/QuillonManager.h"

void ScreenTransitionManager::Update() {
  if (!QuillonManager::Instance(world()) || !QuillonManager::Instance(world())->m_TestMode) return;
  if (engine::Input::GetKeyDown('t')) StartScene([] {});
  if (engine::Input::GetKeyDown('y')) HighLightArea([] {});
}
