#pragma once
// One authored level: its index as text and its monster layout.
#include <string>
#include <vector>

#include "game/board/MonsterData.h"

struct LevelData {
  std::string key;
  float percent = 0;
  std::vector<MonsterData> monsters;
};
