/*
 * Turns world positions into board cells and counts free hero cells; the result of CellAt needs a
 * Contains check before use.
 */
#include "game/board/BoardGrid.h"

#include <cmath>

// Inverse of CenterOf: the centre (-8, ., -12) gives 0.5 on both axes, hence cell (0, 0). Floor
// matters left of the board: x = -11 gives -0.25 and column -1, where a plain cast would give 0.
BoardCell BoardGrid::CellAt(engine::Vec3 pos) {
  return {static_cast<int>(std::floor((pos.x + 10.0f) * 0.25f)), static_cast<int>(std::floor((pos.z + 14.0f) * 0.25f))};
}

int BoardGrid::EmptyHeroCells(const std::function<bool(int x, int y)>& occupied) {
  int empty = 0;
  for (int y = 0; y < kHeroRows; ++y)
    for (int x = 0; x < kColumns; ++x)
      if (!occupied(x, y)) ++empty;
  return empty;
}
