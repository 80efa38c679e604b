/*
 * Chooses the opposing master's closing move by reading playerIsWinner when the match end event
 * arrives, not earlier.
 */
#include "game/run/MasterEnemyAnimation.h"

#include "game/board/MatchManager.h"
#include "game/core/GameManager.h"

void MasterEnemyAnimation::OnEnable() {
  ZuboMasterAnimation::OnEnable();
  subs_ += MatchManager::OnMatchEnd(world()).Subscribe([this] {
    if (GameManager::Instance(world()) && GameManager::Instance(world())->playerIsWinner) Die();
    else Dance();
  });
}
