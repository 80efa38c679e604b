/*
 * Starts the battle when the button is pressed. It does nothing if the match is already started or
 * the player has not agreed to the terms; otherwise it hides the merge camera, plays the click and
 * raises the events. Listeners of OnGameStarted run before MatchStarted is called on the game
 * manager.
 */
#include "game/board/FightButton.h"

#include "engine/core/GameObject.h"
#include "game/board/MatchManager.h"
#include "game/board/TutorialManager.h"
#include "game/core/LogUtils.h"
#include "game/combat/CharacterStats.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"

bool FightButton::Started() { return GameManager::Instance && GameManager::Instance->isStarted; }

void FightButton::StartBtn() {
  if (Started()) return;
  // No battle before the privacy terms are accepted.
  if (GameManager::Instance && !GameManager::Instance->GetUserData().isAgree) {
    LogUtils::Log("The privacy terms are not accepted yet");
    return;
  }
  if (MatchManager::Instance && MatchManager::Instance->mergeCam) MatchManager::Instance->mergeCam->SetActive(false);
  if (CharacterStats::playSound) CharacterStats::playSound(GameConfigs::CLICK_KEY, 0.7f);
  if (EvenManager::OnGameStarted.HasListeners()) EvenManager::OnGameStarted.Raise();
  if (GameManager::Instance) GameManager::Instance->MatchStarted();
  if (GameManager::gameStates == GameStates::Tutorial) TutorialManager::EndStep4.Raise();
}
