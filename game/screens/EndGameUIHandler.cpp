#include "game/screens/EndGameUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameWinUIHandler.h"

void EndGameUIHandler::NewGame() {
  engine::SceneManager::LoadSceneAsync(engine::SceneManager::ActiveScene());
}

engine::Routine EndGameUIHandler::OnTurnOn() {
  GameManager* gm = GameManager::Instance;
  if (gm && gm->GameIndex() > 2 && gm->ShowInterAds("")) GamePlayUIController::OnInterAdsPlay.Raise();
  co_await engine::Wait::Seconds(0.5f);
  const bool won = gm && gm->playerIsWinner;
  if (won) {
    if (gameWinUIHandler) gameWinUIHandler->TurnOn();
    if (gameLoseUIHandler) gameLoseUIHandler->TurnOff();
  } else {
    if (gameWinUIHandler) gameWinUIHandler->TurnOff();
    if (gameLoseUIHandler) gameLoseUIHandler->TurnOn();
  }
}
