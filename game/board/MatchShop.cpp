/*
 * Each purchase walks the hero cells in an order set by combat type, and that one walk finds the
 * free cell, the weakest unit and the winner among equals. The board is read through MatchManager,
 * and units change through CreateChar and DestroyMe. WhyNothingPlaces repeats the decisions of
 * SellOrImprove without acting on them, so the two must be changed together. Prices are arithmetic
 * on a level and a count of units bought.
 */
#include "game/board/MatchShop.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/board/ChessCreater.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/combat/VisualFXController.h"
#include "game/core/GameConfigs.h"

namespace {

// A unit already being destroyed counts as absent, so it can't be picked for improvement.
CharacterStats* StatsAt(const MatchManager& mm, int x, int y) {
  engine::GameObject* go = mm.GetChess(x, y);
  return go && !go->IsDestroying() ? go->GetComponent<CharacterStats>() : nullptr;
}

void Smoke(engine::World& world, int x, int y) {
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world))
    pool->GetVFX(pool->Smoke, CharacterStats::CellPosition(x, y, 1.5f));
}

// Unlike StatsAt, an object without CharacterStats still occupies its cell here.
bool Empty(const MatchManager& mm, int x, int y) {
  engine::GameObject* go = mm.GetChess(x, y);
  return !go || go->IsDestroying();
}

// Warriors: rows 2, 1, 0, columns 0 to 4. Archers: rows 0, 1, 2, columns 4 down to 0.
template <class Fn>
bool Walk(CombatType combatType, Fn&& fn) {
  // The walk ends at the first cell for which fn returns true. A false result means every cell was
  // visited and none accepted. The first cell is (0, 2) for warriors and (4, 0) for archers.
  for (int r = 0; r < MatchManager::kHeroRows; ++r)
    for (int c = 0; c < MatchManager::kColumns; ++c) {
      const int y = combatType == CombatType::Melee ? MatchManager::kHeroRows - 1 - r : r;
      const int x = combatType == CombatType::Melee ? c : MatchManager::kColumns - 1 - c;
      if (fn(x, y)) return true;
    }
  return false;
}

// The callback returns false throughout so that every cell is compared. The strict less-than keeps
// the first of equally strong units in walk order.
CharacterStats* Weakest(const MatchManager& mm, CombatType combatType) {
  CharacterStats* best = nullptr;
  Walk(combatType, [&](int x, int y) {
    CharacterStats* s = StatsAt(mm, x, y);
    if (s && s->characterType == CharacterType::Hero && s->combatType == combatType && (!best || s->power < best->power))
      best = s;
    return false;
  });
  return best;
}

}  // namespace

CharacterStats* MatchShop::CheckHeroMeleeLevelMin(const MatchManager& mm) { return Weakest(mm, CombatType::Melee); }
CharacterStats* MatchShop::CheckHeroRangeLevelMin(const MatchManager& mm) { return Weakest(mm, CombatType::Range); }

std::string MatchShop::WhyNothingPlaces(const MatchManager& mm, CombatType combatType) {
  if (Walk(combatType, [&](int x, int y) { return Empty(mm, x, y); })) return {};
  const char* kind = combatType == CombatType::Melee ? "warrior" : "archer";
  CharacterStats* weakest = Weakest(mm, combatType);
  if (!weakest) return std::string("The hero rows are full and there is no ") + kind + " to improve";
  // Only the weakest unit is tested, as it is the one SellOrImprove would raise.
  if (!ChessCreater::Instance(mm.world()) || !ChessCreater::Instance(mm.world())->GetNameOfNextLevel(weakest->charName))
    return std::string("The hero rows are full and every ") + kind + " is at the top level";
  return {};
}

void MatchShop::SellOrImprovedWarrior(MatchManager& mm) { SellOrImprove(mm, CombatType::Melee); }
void MatchShop::SellOrImprovedArcher(MatchManager& mm) { SellOrImprove(mm, CombatType::Range); }

// A free cell wins over an improvement: the weakest unit is raised only when the walk placed
// nothing. With no unit of the kind, or no next level, the board stays unchanged.
void MatchShop::SellOrImprove(MatchManager& mm, CombatType combatType) {
  const std::string first = combatType == CombatType::Melee ? GameConfigs::HERO_MLV1_NAME : GameConfigs::HERO_RLV1_NAME;
  const bool placed = Walk(combatType, [&](int x, int y) {
    if (!Empty(mm, x, y)) return false;
    mm.CreateChar(first, x, y, MatchManager::kHeroLayer);
    Smoke(mm.world(), x, y);
    return true;
  });
  if (placed) return;
  CharacterStats* weakest = Weakest(mm, combatType);
  if (!weakest || !ChessCreater::Instance(mm.world())) return;
  const auto next = ChessCreater::Instance(mm.world())->GetNameOfNextLevel(weakest->charName);
  if (!next) return;
  // The cell is copied because the smoke below still needs it after the old unit has been told to
  // destroy itself.
  const int x = weakest->xBoard, y = weakest->yBoard;
  if (engine::GameObject* improved = mm.CreateChar(*next, x, y, MatchManager::kHeroLayer))
    if (auto* fx = improved->GetComponentInChildren<VisualFXController>()) fx->PlayLevelUpFX();
  weakest->DestroyMe();
  Smoke(mm.world(), x, y);
}

double MatchShop::MathCoinPrice(MatchManager& mm, double wasBought) {
  mm.coinPrice = (wasBought + 1) * 200;
  return mm.coinPrice;
}

// Uses the archers' order whatever charName is. Once the rows are full, any units still owed are
// dropped.
void MatchShop::SpawnWithNum(MatchManager& mm, const std::string& charName, int num) {
  Walk(CombatType::Range, [&](int x, int y) {
    if (num <= 0) return true;
    if (Empty(mm, x, y)) {
      mm.CreateChar(charName, x, y, MatchManager::kHeroLayer);
      --num;
    }
    return false;
  });
}

// Level 3 with 2 bought gives p = 4, so (4 x 2 + 4 x 5 / 2) x 200 = 3600, the same as units three
// to six at 600, 800, 1000 and 1200. A level below 1 truncates p to 0 and the price to 0.
double MatchShop::PriceFor(int level, double bought) {
  const double p = std::trunc(std::pow(2.0, level - 1));
  return (p * bought + p * (p + 1) * 0.5) * 200;
}

// With a free cell the price is for a level-1 unit, otherwise for the weakest of the kind. A full
// board without one keeps the level-1 name, and a missing catalogue counts as level 1.
double MatchShop::Price(const MatchManager& mm, CombatType combatType, double bought, std::string* heroName) {
  std::string name = combatType == CombatType::Melee ? GameConfigs::HERO_MLV1_NAME : GameConfigs::HERO_RLV1_NAME;
  if (!mm.CheckHaveCellEmpty())
    if (CharacterStats* weakest = Weakest(mm, combatType)) name = weakest->charName;
  if (heroName) *heroName = name;
  const int level = ChessCreater::Instance(mm.world()) ? ChessCreater::Instance(mm.world())->GetLevel(name) : 1;
  const double price = PriceFor(level, bought);
  return combatType == CombatType::Range ? std::nearbyint(price) : price;
}
