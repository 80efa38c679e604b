#pragma once

// A board cell: column 0 to 4, row 0 to 6; (-1, -1) for none.
struct BoardCell {
  int x = -1;
  int y = -1;
  bool operator==(const BoardCell&) const = default;
};
