/*
 * Counts free hero cells, places reward units through the shop and saves the results.
 */
#include "game/rewards/RewardBoard.h"

#include "game/board/MatchManager.h"
#include "game/board/MatchShop.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

// Scans the 5 x 3 hero cells, so the result is 0 to 15. No board counts as full.
int RewardBoard::EmptyHeroCells() {
  MatchManager* mm = MatchManager::Instance;
  if (!mm) return 0;
  int n = 0;
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y)
      if (!mm->GetChess(x, y)) ++n;
  return n;
}

int RewardBoard::Place(const std::string& name, int num) {
  MatchManager* mm = MatchManager::Instance;
  if (!mm || num <= 0) return 0;
  const int before = EmptyHeroCells();
  MatchShop::SpawnWithNum(*mm, name, num);
  // The number placed is read from the board itself: 4 empty cells before and 2 after means 2
  // units stood up.
  const int placed = before - EmptyHeroCells();
  if (placed > 0 && GameManager::Instance) GameManager::Instance->SavePlayerChess();
  return placed;
}

void RewardBoard::Save() {
  GameManager* gm = GameManager::Instance;
  if (!gm) return;
  if (MatchManager::Instance) gm->SavePlayerChess();
  gm->SaveProfile();
}
