/*
 * Loads the level table from JSON and looks levels up by number. Loading is all or nothing: the
 * first bad level or monster ends it with an error naming the spot, and no partial table is
 * returned.
 */
#include "game/board/LevelManager.h"

#include <nlohmann/json.hpp>
#include <set>

#include "game/board/DataFile.h"
#include "game/core/LogUtils.h"

const LevelData* LevelManager::GetLevelData(int levelIndex) const {
  const std::string key = std::to_string(levelIndex);
  // Keys are compared as text, so level 7 matches "7" but not "07".
  for (const LevelData& d : levelDatas)
    if (d.key == key) return &d;
  LogUtils::Log("Bug in GetLevelData");
  return nullptr;
}

std::optional<std::vector<LevelData>> LevelManager::LoadLevels(const std::string& path, std::string& error) {
  error.clear();
  auto j = DataFile::Read(path, error);
  if (!j) return std::nullopt;
  const std::string file = DataFile::FileName(path);
  auto levels = j->find("levels");
  if (levels == j->end() || !levels->is_array() || levels->empty()) {
    error = file + ": field \"levels\": must be a non-empty list";
    return std::nullopt;
  }
  std::vector<LevelData> out;
  for (size_t i = 0; i < levels->size(); ++i) {
    DataFile::Entry e(file, "level " + std::to_string(i + 1), (*levels)[i], error);
    LevelData level;
    e.String("key", level.key);
    e.Float("percent", level.percent, 0.0f, 100.0f);
    if (!e.Ok()) return std::nullopt;
    // Position and key must agree: the entry at index 0 needs the key "1". This also rules out
    // duplicate and skipped levels.
    if (level.key != std::to_string(i + 1)) {
      e.Fail("key", "must be \"" + std::to_string(i + 1) + "\" (levels are listed in order)");
      return std::nullopt;
    }
    const nlohmann::json* monsters = e.Field("monsters");
    if (!monsters) return std::nullopt;
    // Twenty monsters fill the whole area allowed below: 5 columns (x 0 to 4) times 4 rows (y 3 to
    // 6).
    if (!monsters->is_array() || monsters->empty() || monsters->size() > 20) {
      e.Fail("monsters", "must list 1 to 20 monsters");
      return std::nullopt;
    }
    std::set<std::pair<int, int>> cells;
    for (size_t m = 0; m < monsters->size(); ++m) {
      DataFile::Entry me(file, "level " + level.key + " monster " + std::to_string(m), (*monsters)[m], error);
      MonsterData md;
      me.Enum("monster", kMonsterNameNames, md.monsterName);
      me.Int("x", md.xBoard, 0, 4);
      me.Int("y", md.yBoard, 3, 6);
      if (!me.Ok()) return std::nullopt;
      // insert reports false for a pair already in the set, which catches two monsters of one
      // level on the same cell.
      if (!cells.insert({md.xBoard, md.yBoard}).second) {
        me.Fail("x", "cell (" + std::to_string(md.xBoard) + ", " + std::to_string(md.yBoard) + ") is already taken");
        return std::nullopt;
      }
      level.monsters.push_back(md);
    }
    out.push_back(std::move(level));
  }
  return out;
}
