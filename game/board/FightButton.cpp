#include "game/board/FightButton.h"

#include "engine/core/GameObject.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

bool FightButton::Started() { return GameManager::Instance && GameManager::Instance->isStarted; }

void FightButton::StartBtn() {
  if (Started()) return;
  if (MatchManager::Instance && MatchManager::Instance->mergeCam) MatchManager::Instance->mergeCam->SetActive(false);
  GameServices::Current().feedback().PlaySound(GameConfigs::CLICK_KEY, 0.7f);
  if (EvenManager::OnGameStarted.HasListeners()) EvenManager::OnGameStarted.Raise();
  if (GameManager::Instance) GameManager::Instance->MatchStarted();
}
