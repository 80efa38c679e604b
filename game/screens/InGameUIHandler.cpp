/*
 * Opens the battle interface and, when the game index is 1, switches off the skill objects;
 * nothing here switches them back on.
 */
#include "game/screens/InGameUIHandler.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

void InGameUIHandler::TurnOn() {
  UIScreen::TurnOn();
  if (GameManager::Instance(world()) && GameManager::Instance(world())->GameIndex() == 1)
    for (engine::GameObject* s : skills)
      if (s) s->SetActive(false);
}

engine::Routine InGameUIHandler::OnTurnOn() { co_await engine::Wait::NextFrame(); }
