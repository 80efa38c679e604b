/*
 * Files units by side without duplicates; Unregister clears both lists, so it works even if
 * characterType has changed since Register.
 */
#include "game/combat/BattleBoard.h"

#include <algorithm>

#include "game/combat/CharacterStats.h"

void BattleBoard::Register(CharacterStats& unit) {
  auto& list = unit.characterType == CharacterType::Monster ? monstersInMatch : herosInMatch;
  if (std::find(list.begin(), list.end(), &unit) == list.end()) list.push_back(&unit);
}

void BattleBoard::Unregister(CharacterStats& unit) {
  std::erase(herosInMatch, &unit);
  std::erase(monstersInMatch, &unit);
}
