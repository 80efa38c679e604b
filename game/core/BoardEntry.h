#pragma once
#include <string>

// One unit on the board as the profile stores it.
struct BoardEntry {
  std::string name;
  int x = 0;
  int y = 0;
};
