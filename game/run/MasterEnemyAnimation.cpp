/*
 * Adds a match-end reaction to the base animation; without a GameManager the master dances, as
 * after a loss.
 */
#include "game/run/MasterEnemyAnimation.h"

#include "game/board/MatchManager.h"
#include "game/core/GameManager.h"

void MasterEnemyAnimation::OnEnable() {
  ZuboMasterAnimation::OnEnable();
  subs_ += MatchManager::OnMatchEnd.Subscribe([this] {
    if (GameManager::Instance && GameManager::Instance->playerIsWinner) Die();
    else Dance();
  });
}
