/*
 * Gathers the three authored data files into one BoardData and refuses the set if any file fails
 * to load or a level names a monster that the unit list lacks. Load goes through units, levels and
 * maps in turn and stops at the first failure, leaving the reason in `error`. Shared wraps Load
 * for the whole program and hands out a pointer to a single copy.
 */
#include "game/board/BoardData.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"

std::optional<BoardData> BoardData::Load(const std::string& dataDir, std::string& error) {
  BoardData data;
  auto units = ChessCreater::LoadCatalogue(dataDir + "/units.json", error);
  if (!units) return std::nullopt;
  auto levels = LevelManager::LoadLevels(dataDir + "/levels.json", error);
  if (!levels) return std::nullopt;
  auto maps = MapHolder::LoadFile(dataDir + "/maps.json", error);
  if (!maps) return std::nullopt;
  data.units = std::move(*units);
  data.levels = std::move(*levels);
  data.mapHolder = std::move(*maps);
  for (const LevelData& level : data.levels)
    for (size_t m = 0; m < level.monsters.size(); ++m) {
      // The unit list has to be loaded by now, because each level entry is looked up there by
      // name; a hero of that name is refused as well.
      std::string_view name = kMonsterNameNames[static_cast<size_t>(level.monsters[m].monsterName)];
      bool isMonster = false;
      for (const CharacterSO& d : data.units)
        if (d.nameChar == name) isMonster = d.characterType == CharacterType::Monster;
      if (!isMonster) {
        error = "levels.json: level " + level.key + " monster " + std::to_string(m) + ": field \"monster\": \"" +
                std::string(name) + "\" is not a monster in units.json";
        return std::nullopt;
      }
    }
  return data;
}

const BoardData* BoardData::Shared() {
  // A function-local static runs its initialiser once, so a failed load is remembered too: later
  // calls return null without reading the files again.
  static std::optional<BoardData> shared = [] {
    std::string error;
    auto d = Load(engine::Paths::DataPath(), error);
    if (!d) engine::Log::Error(error);
    return d;
  }();
  return shared ? &*shared : nullptr;
}
