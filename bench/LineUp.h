#pragma once
// The benches' 15-against-15 line-up, and a fresh profile folder for a bench's game.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Paths.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/UserData.h"

namespace bench {

struct Placed {
  const char* name;
  int x, y;
};

// Heroes: a melee front row, archers, lobbers, gunners and snipers behind. Monsters: a melee row and
// two rows of every monster projectile (Bullet, MagicCircle, ToonBullet, Electric, Laser, ArrawTest).
inline constexpr Placed kHeroes[] = {
    {"Hero_M_Lv4", 0, 2}, {"Hero_M_Lv4", 1, 2}, {"Hero_M_Lv5", 2, 2}, {"Hero_M_Lv4", 3, 2}, {"Hero_M_Lv4", 4, 2},
    {"Hero_R_Lv1", 0, 1}, {"Hero_R_Lv3", 1, 1}, {"Hero_R_Lv5", 2, 1}, {"Hero_R_Lv3", 3, 1}, {"Hero_R_Lv1", 4, 1},
    {"Hero_R_Lv2", 0, 0}, {"Hero_R_Lv4", 1, 0}, {"Hero_R_Lv6", 2, 0}, {"Hero_R_Lv4", 3, 0}, {"Hero_R_Lv2", 4, 0}};
inline constexpr Placed kMonsters[] = {
    {"Monster_M_Lv5", 0, 4}, {"Monster_M_Lv5", 1, 4}, {"Monster_M_Lv6", 2, 4}, {"Monster_M_Lv5", 3, 4},
    {"Monster_M_Lv5", 4, 4}, {"Monster_R_Lv1", 0, 5}, {"Monster_R_Lv2", 1, 5}, {"Monster_R_Lv3", 2, 5},
    {"Monster_R_Lv4", 3, 5}, {"Monster_R_Lv5", 4, 5}, {"Monster_R_Lv6", 0, 6}, {"Monster_R_Lv3", 1, 6},
    {"Monster_R_Lv4", 2, 6}, {"Monster_R_Lv2", 3, 6}, {"Monster_R_Lv5", 4, 6}};

// An empty folder of its own as the save folder, the game's data from the source tree.
inline std::filesystem::path OpenProfileFolder(const std::string& prefix) {
  static int n = 0;
  const auto dir = std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()) + "_" + std::to_string(n++));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  engine::Paths::SetDataPath(MR_DATA_DIR);
  engine::Paths::SetPersistentDataPath(dir.string());
  GameUtility::SetPersistentDataPath(dir.string());
  LogUtils::isLogged = false;
  return dir;
}

// The heroes of the line-up on the saved board.
inline void PlaceHeroes(UserData& d) {
  d.chessNames.emplace();
  d.chess_XBoard.emplace();
  d.chess_YBoard.emplace();
  for (const Placed& h : kHeroes) {
    d.chessNames->push_back(h.name);
    d.chess_XBoard->push_back(h.x);
    d.chess_YBoard->push_back(h.y);
  }
}

// The monsters of the line-up stored in the profile, as a retry keeps them.
inline void PlaceMonsters(UserData& d) {
  d.monsterNames.emplace();
  d.monster_XBoard.emplace();
  d.monster_YBoard.emplace();
  for (const Placed& m : kMonsters) {
    d.monsterNames->push_back(m.name);
    d.monster_XBoard->push_back(m.x);
    d.monster_YBoard->push_back(m.y);
  }
}

}  // namespace bench
