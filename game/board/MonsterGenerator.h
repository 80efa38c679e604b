#pragma once
// The monsters of a generated level: a power and a random stream in, the spawns out. Powers come from
// the table 100 x 2^k (k = 0 to 17): between max(power / top + 1, 15) and 15 monsters, each the table
// power nearest to an even share of what is left. The first half (rounded down) are melee, placed from
// (4, 4) leftwards and then on the next row; the rest are ranged from (0, 6) rightwards, strongest first.
#include <functional>
#include <vector>

#include "game/combat/CombatType.h"

struct MonsterSpawn {
  CombatType combatType;
  int power;
  int x, y;
  bool operator==(const MonsterSpawn&) const = default;
};

class MonsterGenerator {
 public:
  static constexpr int kPowerTableSize = 18;
  static constexpr int PowerTable(int k) { return 100 * (1 << k); }
  // An integer draw in [min, maxExclusive).
  using Draw = std::function<int(int min, int maxExclusive)>;

  static std::vector<int> Powers(int playerPower, const Draw& draw);
  static std::vector<MonsterSpawn> Place(const std::vector<int>& powers);
  static std::vector<MonsterSpawn> Generate(int playerPower, const Draw& draw) { return Place(Powers(playerPower, draw)); }
};
