#include "game/screens/ScreenTransitionManager.h"

#include "engine/input/Input.h"
#include "game/services/QuillonManager.h"

void ScreenTransitionManager::Update() {
  if (!QuillonManager::Instance || !QuillonManager::Instance->m_TestMode) return;
  if (engine::Input::GetKeyDown('t')) StartScene([] {});
  if (engine::Input::GetKeyDown('y')) HighLightArea([] {});
}
