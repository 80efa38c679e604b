/*
 * Splits a power budget into table powers, then gives each one a combat type and a cell.
 */
#include "game/board/MonsterGenerator.h"

#include <algorithm>
#include <cmath>

#include "game/core/LogUtils.h"

std::vector<int> MonsterGenerator::Powers(int playerPower, const Draw& draw) {
  const int top = PowerTable(kPowerTableSize - 1);
  const int m = std::min(playerPower / top + 1, 15);
  int n = draw(m, 16);
  std::vector<int> out;
  while (n >= 1 && playerPower >= 1) {
    // Power 1000 with n = 3: the share 333 picks 400; 600 / 2 = 300 ties between 200 and 400, and
    // the strict comparison keeps 200; the last 400 picks 400.
    const float target = static_cast<float>(playerPower / n);
    float best = 1e9f;
    int value = 0;
    for (int k = 0; k < kPowerTableSize; ++k) {
      const float diff = std::fabs(static_cast<float>(PowerTable(k)) - target);
      if (diff < best) {
        best = diff;
        value = PowerTable(k);
      }
    }
    if (value == 0) LogUtils::Log("Bug in here!!!");
    out.push_back(value);
    playerPower -= value;
    --n;
  }
  return out;
}

// With 15 powers, melee units end on (4, 5) and (3, 5) and ranged ones on (0, 5) to (2, 5), so row
// 5 is exactly full; a 16th would share a cell.
std::vector<MonsterSpawn> MonsterGenerator::Place(const std::vector<int>& s) {
  std::vector<MonsterSpawn> out;
  const size_t meleeCount = s.size() / 2, rangeCount = s.size() - meleeCount;
  for (size_t j = 0; j < meleeCount; ++j)
    out.push_back({CombatType::Melee, s[j], 4 - static_cast<int>(j % 5), 4 + static_cast<int>(j / 5)});
  for (size_t j = 0; j < rangeCount; ++j)
    out.push_back({CombatType::Range, s[s.size() - 1 - j], static_cast<int>(j % 5), 6 - static_cast<int>(j / 5)});
  return out;
}
