/*
 * Runs the step between a finished match and its result: a possible interstitial, a half-second
 * pause, then the win or the lose screen. The two screens are switched as a pair, so one is turned
 * off whenever the other is turned on.
 */
#include "game/screens/EndGameUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/core/AdServices.h"
#include "game/core/GameServices.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameWinUIHandler.h"

void EndGameUIHandler::NewGame() {
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
}

engine::Routine EndGameUIHandler::OnTurnOn() {
  GameManager* gm = GameManager::Instance(world());
  IMediationAds* ads = AdServices::Of(gameObject().world()).mediation;
  // Stays true when no interstitial was shown; only then is the banner brought back after the
  // pause.
  bool reshow = true;
  if (gm && gm->GameIndex() > 2 && gm->ShowInterAds("")) {
    GamePlayUIController::OnInterAdsPlay(world()).Raise();
    if (ads) ads->DestroyCollapBanner();  // the collapsible banner goes while the interstitial plays
    reshow = false;
  }
  co_await engine::Wait::Seconds(0.5f);
  if (reshow && ads) ads->ReshowCollapeBanner();
  // Without a game manager this is false, so the lose screen opens.
  const bool won = gm && gm->playerIsWinner;
  if (won) {
    if (gameWinUIHandler) gameWinUIHandler->TurnOn();
    if (gameLoseUIHandler) gameLoseUIHandler->TurnOff();
  } else {
    if (gameWinUIHandler) gameWinUIHandler->TurnOff();
    if (gameLoseUIHandler) gameLoseUIHandler->TurnOn();
  }
}
