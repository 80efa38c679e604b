#include "game/screens/InGameUIHandler.h"

#include "engine/core/GameObject.h"
#include "game/combat/SkillButton.h"
#include "game/core/GameManager.h"

void InGameUIHandler::TurnOn() {
  UIScreen::TurnOn();
  if (GameManager::Instance && GameManager::Instance->GameIndex() == 1)
    for (SkillButton* s : skills)
      if (s) s->gameObject().SetActive(false);
}

engine::Routine InGameUIHandler::OnTurnOn() { co_await engine::Wait::NextFrame(); }
