#pragma once
// The match manager's buying operations: place a level-1 hero on the first empty hero cell, or, with
// the hero side full, raise the weakest hero of that combat type one level; the prices; reward
// placement. Warriors fill the front rows from the left, archers the back rows from the right.
#include <string>

#include "game/combat/CombatType.h"

class MatchManager;
class CharacterStats;

class MatchShop {
 public:
  static void SellOrImprovedWarrior(MatchManager& mm);
  static void SellOrImprovedArcher(MatchManager& mm);
  // Why a buy of this kind would place nothing (rows full, nothing of the kind left to improve); empty
  // when it would place or improve a unit.
  static std::string WhyNothingPlaces(const MatchManager& mm, CombatType combatType);
  static CharacterStats* CheckHeroMeleeLevelMin(const MatchManager& mm);
  static CharacterStats* CheckHeroRangeLevelMin(const MatchManager& mm);
  // (wasBought + 1) x 200, also kept as the match manager's coinPrice.
  static double MathCoinPrice(MatchManager& mm, double wasBought);
  static void SpawnWithNum(MatchManager& mm, const std::string& charName, int num);

  // The button price for `bought` units of that type already bought; `heroName` gets the unit the
  // price is based on. Archers' prices are rounded half to even (they are whole anyway).
  static double Price(const MatchManager& mm, CombatType combatType, double bought, std::string* heroName = nullptr);
  // p level-1 units bought one after another from the (b + 1)-th: (p b + p (p + 1) / 2) x 200.
  static double PriceFor(int level, double bought);

 private:
  static void SellOrImprove(MatchManager& mm, CombatType combatType);
};
