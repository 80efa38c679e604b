/*
 * Places reward units on the hero cells, works out how many arrived by counting empty cells before
 * and after the spawn, and saves the layout.
 */
#include "game/rewards/RewardBoard.h"

#include "game/board/MatchManager.h"
#include "game/board/MatchShop.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

int RewardBoard::EmptyHeroCells(const engine::World& world) {
  MatchManager* mm = MatchManager::Instance(world);
  if (!mm) return 0;
  int n = 0;
  // The hero cells form a 5 by 3 grid, so an empty board counts 15.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y)
      if (!mm->GetChess(x, y)) ++n;
  return n;
}

int RewardBoard::Place(engine::World& world, const std::string& name, int num) {
  MatchManager* mm = MatchManager::Instance(world);
  if (!mm || num <= 0) return 0;
  const int before = EmptyHeroCells(world);
  MatchShop::SpawnWithNum(*mm, name, num);
  const int placed = before - EmptyHeroCells(world);
  // When nothing was placed the saved layout is left as it was.
  if (placed > 0 && GameManager::Instance(world)) GameManager::Instance(world)->SavePlayerChess();
  return placed;
}

void RewardBoard::Save(const engine::World& world) {
  GameManager* gm = GameManager::Instance(world);
  if (!gm) return;
  if (MatchManager::Instance(world)) gm->SavePlayerChess();
  gm->SaveProfile();
}
