#pragma once
// The authored data of the board, loaded once and checked at start: units.json, levels.json, maps.json.
#include <optional>
#include <string>
#include <vector>

#include "game/board/CharacterSO.h"
#include "game/board/LevelData.h"
#include "game/board/MapHolder.h"

class BoardData {
 public:
  std::vector<CharacterSO> units;
  std::vector<LevelData> levels;
  MapHolder mapHolder;

  static std::optional<BoardData> Load(const std::string& dataDir, std::string& error);
  // Loaded from the data folder on first use; null (with the error logged) when the data is bad.
  static const BoardData* Shared();
};
