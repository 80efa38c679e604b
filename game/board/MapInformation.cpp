/*
 * Shows or hides the opposing master when the map starts, counting as level 1, thus hidden,
 * without a game manager.
 */
#include "game/board/MapInformation.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"

void MapInformation::Start() {
  if (!enemyMaster) return;
  const int level = GameManager::Instance(world()) ? GameManager::Instance(world())->GameIndex() : 1;
  enemyMaster->SetActive(ShowsEnemyMaster(level));
}
