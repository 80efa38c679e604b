#include "game/board/LevelPlan.h"

#include <algorithm>

int LevelPlan::MapIndex(int levelIndex, int mapCount, int changeAfter) {
  if (mapCount <= 0) return -1;
  const int c = std::max(changeAfter, 1), i = std::max(levelIndex, 1);
  return ((i - 1) % (mapCount * c)) / c;
}

// With fewer than three roads there is no later cycle of roads 2..R-1: levels cycle through them all.
int LevelPlan::RoadIndex(int levelIndex, int roadCount) {
  if (roadCount <= 0) return -1;
  const int a = std::max(levelIndex, 1) - 1;
  if (a / roadCount >= 1 && roadCount >= 3) return ((a - roadCount) % (roadCount - 2)) + 2;
  return a % roadCount;
}
