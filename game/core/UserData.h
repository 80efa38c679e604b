#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/core/NullableString.h"

namespace engine {
class World;
}

// The player's profile, written whole to the profile file. Member order is the file's order.
// Arrays are optional so that an absent (null) array stays distinct from an empty one; strings keep
// a null too.
class UserData {
 public:
  // 1 January 2001 00:00 in 100-nanosecond ticks since 1 January of year 1.
  static constexpr uint64_t kTicks2001 = 631139040000000000ULL;

  double playerMoney = 200;
  NullableString playerName = "You";
  int32_t playerRanking = 15015;
  bool firstInGame = true;
  std::optional<std::vector<NullableString>> purchasedHero =
      std::vector<NullableString>{"Hero_R_Lv1", "Hero_M_Lv1", "Hero_M_Lv2"};
  std::optional<std::vector<NullableString>> lookedHero =
      std::vector<NullableString>{"Hero_R_Lv1", "Hero_M_Lv1", "Hero_M_Lv2"};
  int32_t numFreeWarrior = 0;
  int32_t numFreeArcher = 0;
  int32_t wasBoughtWarrior = 0;
  int32_t wasBoughtArcher = 0;
  std::optional<std::vector<NullableString>> chessNames = std::vector<NullableString>{"Hero_M_Lv1"};
  std::optional<std::vector<int32_t>> chess_XBoard = std::vector<int32_t>{2};
  std::optional<std::vector<int32_t>> chess_YBoard = std::vector<int32_t>{2};
  std::optional<std::vector<NullableString>> monsterNames;
  std::optional<std::vector<int32_t>> monster_XBoard;
  std::optional<std::vector<int32_t>> monster_YBoard;
  int32_t indexOfMonsterData = 0;
  int32_t bossHealth = 5000;
  int32_t bossDamege = 50;
  int32_t numMeteoriteSkill = 10;
  int32_t numElectricBallSkill = 10;
  bool isAgree = false;
  bool isFirstOOA = true;
  float timeScale = 1.1f;
  int32_t numGameWin = 0;
  int32_t gameIndex = 1;
  bool soundOn = true;
  bool vibrateOn = true;
  float sensitivity = 0.7f;
  uint64_t lastSpinTime = kTicks2001;
  uint64_t lastRewardWeekTime = kTicks2001;
  int32_t lastDay = -1;
  int32_t wasPurcharInToday = 0;
  int32_t numKey = 0;


  // These save at once, through the world's profile saves.
  void SetIsAgree(engine::World& world, bool value);
  void SaveIndexOfMonsterData(engine::World& world, int32_t id);
  void SetFirstInGame(engine::World& world, bool var);

  // Counters and indexes outside what play can reach (a damaged or crafted file) go back to a new
  // profile's value, so no count wraps and no index leaves its table. Returns the fields changed.
  std::vector<std::string> ResetOutOfRange();

  bool operator==(const UserData&) const = default;

 private:
  void Save(engine::World& world) const;
};
