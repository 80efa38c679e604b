#pragma once
// The merge board's geometry: 5 columns by 7 rows, rows 0 to 2 the hero side, cell (x, y) centred at
// world (4x - 8, ., 4y - 12).
#include <functional>

#include "engine/core/Math.h"
#include "game/board/BoardCell.h"

class BoardGrid {
 public:
  static constexpr int kColumns = 5;
  static constexpr int kRows = 7;
  static constexpr int kHeroRows = 3;

  static bool Contains(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
  static bool IsHeroCell(int x, int y) { return Contains(x, y) && y < kHeroRows; }
  // The cell under a world position (may be off the board).
  static BoardCell CellAt(engine::Vec3 pos);
  static engine::Vec3 CenterOf(int x, int y) { return {4.0f * x - 8.0f, 0.0f, 4.0f * y - 12.0f}; }
  // Empty hero cells, counted with `occupied`.
  static int EmptyHeroCells(const std::function<bool(int x, int y)>& occupied);
};
