/*
 * Sets up one level on the board and decides when its battle is over. Start places the saved
 * heroes, sums their strength and derives the monsters from it in the same call, while the map and
 * road follow a frame later in a routine. The heros grid records which unit stands on which cell,
 * and the unit lists serve the saved layout and the end checks. Saves made during set-up are held
 * back until the new monsters have registered and been stored. The end checks update the game
 * manager first and raise OnMatchEnd afterwards.
 */
#include "game/board/MatchManager.h"
#include "game/board/TutorialManager.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/board/ChessCreater.h"
#include "game/board/DataFile.h"
#include "game/board/LevelManager.h"
#include "game/board/MapInformation.h"
#include "game/combat/CharacterStats.h"
#include "game/core/ArrayUtility.h"
#include "game/core/EvenManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/UserData.h"
#include "game/core/GameServices.h"
#include "game/board/LevelPlan.h"

namespace Wait = engine::Wait;

namespace {
// Units already being destroyed are left out, so a merged or removed one does not end up in the
// layout.
std::vector<BoardEntry> Layout(const std::vector<CharacterStats*>& units) {
  std::vector<BoardEntry> out;
  for (const CharacterStats* s : units)
    if (!s->gameObject().IsDestroying()) out.push_back({s->charName, s->xBoard, s->yBoard});
  return out;
}

// Gives the services a live view of the board: the lists are read anew at each call. It holds a
// plain pointer to the manager, which is why OnDestroy has to take it out of the services.
class MatchLayout : public BoardLayout {
 public:
  explicit MatchLayout(const MatchManager* board) : board(board) {}
  bool Up() const override { return true; }
  std::vector<BoardEntry> Heroes() const override { return Layout(board->herosInMatch); }
  std::vector<BoardEntry> Monsters() const override { return Layout(board->monstersInMatch); }
  const MatchManager* board;
};
}  // namespace

// Registers the manager in Awake, so that other components can find the board and its layout by
// the time their Start runs.
void MatchManager::Awake() {
  Instance.Set(this);
  BattleBoard::Current.Set(gameObject().world(), this);
  GameServices::Of(gameObject().world()).Use<MatchLayout>(this);
}

void MatchManager::OnDestroy() {
  GameUtility::ReleaseSaves();  // a set-up cut short still writes what it saved
  // When another manager has become the instance, the registrations belong to that one and must
  // stay.
  if (Instance(world()) != this) return;
  Instance.Set(world(), nullptr);
  if (BattleBoard::Current(world()) == this) BattleBoard::Current.Set(world(), nullptr);
  GameServices& services = GameServices::Of(gameObject().world());
  // Removes the layout only if it points at this board; one set by another board is left in place.
  if (auto* mine = dynamic_cast<MatchLayout*>(&services.layout()); mine && mine->board == this)
    services.Put(std::unique_ptr<BoardLayout>());
}

// The handlers capture this, so they are collected in subs_ and dropped in OnDisable. Damage and
// coins add up over the battle, while the monsters' total health is worked out once at the match
// end from the catalogue values.
void MatchManager::OnEnable() {
  subs_ += EvenManager::OnGameStarted(world()).Subscribe([this] { TurnOffGirdPlan(); });
  subs_ += EvenManager::OnTakeDamegeMonster(world()).Subscribe([this](int dame) { damegeToMonster += dame; });
  subs_ += EvenManager::OnEarnCoinByHitMonster(world()).Subscribe([this](double coin) { coinEarned += coin; });
  subs_ += OnMatchEnd(world()).Subscribe([this] {
    totalHealthMonster = 0;
    if (!ChessCreater::Instance(world())) return;
    for (const CharacterStats* s : monstersInMatch)
      if (const CharacterSO* d = ChessCreater::Instance(world())->NameToSO(s->charName)) totalHealthMonster += d->health;
  });
}

void MatchManager::OnDisable() { subs_.Clear(); }

// The upper bound is exclusive: Draw(0, 5) gives 0 to 4.
int MatchManager::Draw(int min, int maxExclusive) {
  return randomRange ? randomRange(min, maxExclusive) : engine::Random::Of(*this).Range(min, maxExclusive);
}

// ---- Grid ----

BoardCell MatchManager::PositionInCell(engine::Vec3 pos) { return BoardGrid::CellAt(pos); }

// Returns null when the cell is off the board, the catalogue is absent or it creates no unit. An
// occupied cell is not refused but gets the new unit as its occupant, so callers that may meet one
// have to look first, as SpawnChess does.
engine::GameObject* MatchManager::CreateChar(const std::string& charName, int xBoard, int yBoard, int layer) {
  if (!IsInGird(xBoard, yBoard)) {
    LogUtils::Log("Cell (" + std::to_string(xBoard) + ", " + std::to_string(yBoard) + ") is off the board for " +
                  charName);
    return nullptr;
  }
  if (!ChessCreater::Instance(world())) {
    LogUtils::Log("No unit catalogue for " + charName);
    return nullptr;
  }
  engine::GameObject* unit = ChessCreater::Instance(world())->CreateChessByName(charName, xBoard, yBoard);
  if (!unit) return nullptr;
  heros[xBoard][yBoard] = unit;
  unit->transform().SetParent(&transform(), true);
  unit->SetLayer(layer);
  return unit;
}

// Files the unit under the coordinates in its own stats, which must be up to date by then. The
// cell it came from is not cleared here; that is what SetPosEmty is for.
void MatchManager::SetObjToBoard(engine::GameObject* obj) {
  if (!obj) return;
  if (auto* s = obj->GetComponent<CharacterStats>(); s && IsInGird(s->xBoard, s->yBoard)) heros[s->xBoard][s->yBoard] = obj;
}

void MatchManager::SetPosEmty(int _xBoard, int _yBoard) {
  if (IsInGird(_xBoard, _yBoard)) heros[_xBoard][_yBoard].Reset();
}

bool MatchManager::CheckHaveCellEmpty() const { return CheckCellEmpty(1); }

// Only cells on the hero side count, so free monster cells never make room for a purchase or a
// spawn.
bool MatchManager::CheckCellEmpty(int num) const {
  return BoardGrid::EmptyHeroCells([this](int x, int y) { return heros[x][y].Get() != nullptr; }) >= num;
}

// Searches row 0 first and each row from the highest column down, so an empty board yields
// (kColumns - 1, 0). A full hero side yields (-1, -1), which callers must test before using it as
// an index.
BoardCell MatchManager::GetEmptyCell() const {
  for (int y = 0; y < kHeroRows; ++y)
    for (int x = kColumns - 1; x >= 0; --x)
      if (!heros[x][y].Get()) return {x, y};
  return {-1, -1};
}

// ---- Level start ----

void MatchManager::Start() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) {
    LogUtils::LogError("MatchManager: no game manager, the level is not set up");
    return;
  }
  const auto start = std::chrono::steady_clock::now();
  // The set-up's saves (layout, monsters, boosts) become one write once the monsters are in.
  GameUtility::HoldSaves(&engine::Time::Of(*this));
  StartRoutine(ReleaseSavesAfterSetUp());
  UserData& userData = gm->GetUserData();
  // Has to come before the price and SpawnChess, which both read the profile values reset here.
  // After a loss on level 1 the reset is skipped, so the player keeps money and heroes for the
  // retry.
  if (userData.gameIndex == 1 && !gm->lastGameIsLose) FisrtStat();
  ShowBanner();
  if (mergeCam) mergeCam->SetActive(false);
  if (effectBottumCam) effectBottumCam->SetActive(false);
  // The price grows by 200 with each warrior bought: 200 for the first, 800 after three.
  coinPrice = (userData.wasBoughtWarrior + 1) * 200.0;
  // Only queued work at this point: SpawnMap waits a frame before it does anything, so the units
  // below are placed first and setUpMs_ is filled in before the routine reads it.
  StartRoutine(SpawnMap(userData));
  SpawnChess(userData);
  ReportLevelProgress(userData.gameIndex);
  setUpMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool MatchManager::Tutorial(UserData& userData) {
  if (userData.gameIndex != 1 || !userData.firstInGame) return false;
  GameManager::gameStates = GameStates::Tutorial;
  return true;
}

void MatchManager::ShowBanner() {
  GameServices::Of(gameObject().world()).ads().ShowBanner();
}

// Resets the profile to 200 money and a single hero on cell (2, 2), the hero row nearest the
// monsters. The three lists describe heroes by shared index and must keep equal lengths.
void MatchManager::FisrtStat() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm) return;
  UserData& d = gm->GetUserData();
  gm->SetPlayerMoney(200);
  d.chessNames = std::vector<NullableString>{GameConfigs::HERO_MLV1_NAME};
  d.chess_XBoard = std::vector<int32_t>{2};
  d.chess_YBoard = std::vector<int32_t>{2};
  d.wasBoughtWarrior = 0;
  d.wasBoughtArcher = 0;
  gm->SaveProfile();
}

// Reaching level i reports level i - 1 as done, and a preference per level makes this happen once,
// even over retries. At i = 5 the key ends in 5, the analytics event speaks of level 4 and the
// attribution event carries 5. Level 1 has no level before it to report.
void MatchManager::ReportLevelProgress(int i) {
  if (i < 2) return;
  const std::string key = "Success_Lv_" + std::to_string(i);
  if (engine::Preferences::Of(world()).GetInt(key, 0) != 0) return;
  engine::Preferences::Of(world()).SetInt(key, 1);
  const std::string previous = ArrayUtility::FixToAnalyticsString(i - 1);
  Analytics& analytics = GameServices::Of(gameObject().world()).analytics();
  analytics.LogEvent("level_done_" + previous, "Done", std::to_string(i - 1));
  analytics.LogAttributionEvent("af_level_achieved_" + std::to_string(i));
  LogUtils::Log("level_done_" + previous);
}

// ---- Map and road ----

int MatchManager::MapIndexFor(int levelIndex, int mapCount, int changeAfter) {
  // With 3 maps and the default of 10 levels each, level 10 gives 9 / 10 = 0, level 11 gives 10 /
  // 10 = 1, and level 31 wraps round to 0.
  return LevelPlan::MapIndex(levelIndex, mapCount, changeAfter);
}

// With 5 roads, levels 1 to 5 take roads 0 to 4; level 6 then gives (5 - 5) % 3 + 2 = 2, level 8
// gives 4 and level 9 is back at 2.
int MatchManager::RoadIndexFor(int levelIndex, int roadCount) { return LevelPlan::RoadIndex(levelIndex, roadCount); }

// The routine keeps a reference to the profile across the wait, so the profile must outlive it. If
// the data cannot be loaded, the error is logged and the level goes on with units but no map or
// road.
engine::Routine MatchManager::SpawnMap(UserData& userData) {
  co_await Wait::NextFrame();
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  std::optional<MapHolder> holder = MapHolder::Load("Map_Holder", error);
  if (!holder) {
    LogUtils::LogError(error);
    co_return;
  }
  // The map comes first because the road is handed its information; info is null when no map was
  // chosen or the map has no such component.
  MapInformation* info = SpawnBoxMap(userData, *holder);
  SpawnRunroadMap(userData, *holder, info);
  const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  LogUtils::Log("level " + std::to_string(userData.gameIndex) + " set up in " +
                std::to_string(static_cast<long long>(std::llround(ms + setUpMs_))) + " ms");
}

MapInformation* MatchManager::SpawnBoxMap(UserData& userData, const MapHolder& mapHolder) {
  const int count = static_cast<int>(mapHolder.mapFres.size());
  const int m = MapIndexFor(userData.gameIndex, count, changeMapAfter);
  if (m < 0) return nullptr;
  currentMapIndex = m;
  currentMap = gameObject().world().Instantiate(mapHolder.mapFres[static_cast<size_t>(m)], engine::Vec3::Zero(),
                                                engine::Quat{});
  auto* info = currentMap->GetComponent<MapInformation>();
  gridPlan = info ? info->gidPanel : nullptr;
  if (info) {
    masterVisit = info->masterPosition;
    currentMapIcon = info->mapIcon;
  }
  // The next icon is that of the following map in the list, wrapping from the last to the first,
  // even if the current map still serves several levels. The size check guards the index, since
  // maps and mapFres are separate lists.
  if (static_cast<int>(mapHolder.maps.size()) == count)
    nextMapIcon = mapHolder.maps[static_cast<size_t>((m + 1) % count)].icon;
  // Raised after both icons are set, as they are what the listeners receive.
  OnSpawnMap(world()).Raise(currentMapIcon, nextMapIcon);
  // A colour that cannot be parsed leaves the camera background as it was.
  if (static_cast<size_t>(m) < mapHolder.colorStrings.size())
    if (auto c = DataFile::ParseHtmlColor(mapHolder.colorStrings[static_cast<size_t>(m)]))
      GameServices::Of(gameObject().world()).camera().SetBackground(*c);
  return info;
}

// Without roads the index is -1 and nothing is built, so currentRoad stays null.
void MatchManager::SpawnRunroadMap(UserData& userData, const MapHolder& mapHolder, MapInformation* mapInformation) {
  const int r = RoadIndexFor(userData.gameIndex, static_cast<int>(mapHolder.runRoadPrefs.size()));
  if (r < 0) return;
  currentRoadIndex = r;
  currentRoad = gameObject().world().Instantiate(mapHolder.runRoadPrefs[static_cast<size_t>(r)], engine::Vec3::Zero(),
                                                 engine::Quat{});
  GameServices::Of(gameObject().world()).looks().RoadSpawned(*currentRoad, mapInformation);
}

void MatchManager::TurnOffGirdPlan() {
  // The panel belongs to the map, so it is null until the map has been built.
  if (gridPlan) gridPlan->SetActive(false);
}

// ---- Units ----

void MatchManager::SpawnChess(UserData& userData) {
  int total = 0;
  if (userData.chessNames && userData.chess_XBoard && userData.chess_YBoard) {
    const auto& names = *userData.chessNames;
    // Uses the shortest of the three lists, so a profile with uneven lists is never read past an
    // end.
    const size_t n = std::min({names.size(), userData.chess_XBoard->size(), userData.chess_YBoard->size()});
    std::vector<size_t> doubled;
    for (size_t k = 0; k < n; ++k) {
      const int x = (*userData.chess_XBoard)[k], y = (*userData.chess_YBoard)[k];
      // Works because CreateChar enters each hero into the grid at once, so a later entry for the
      // same cell finds it taken. The bounds test comes first, as heros must not be indexed off
      // the board.
      if (IsInGird(x, y) && heros[x][y].Get()) {
        doubled.push_back(k);
        continue;
      }
      engine::GameObject* unit = CreateChar(names[k], x, y, kHeroLayer);
      if (!unit) continue;
      unit->SetLayer(kHeroLayer);
      // The catalogue needs no null check here, since CreateChar returns a unit only when there is
      // one. The power sum sizes ordinary generated monsters, while the health and damage sums
      // size a boss.
      total += ChessCreater::Instance(world())->NameToPower(names[k].str());
      if (const CharacterSO* d = ChessCreater::Instance(world())->NameToSO(names[k].str())) {
        totalHealthHero += d->health;
        totalDamegeHero += d->damege;
      }
    }
    // Done after the loop because it erases from the very lists the loop walks through.
    FreeDoubledHeroes(userData, doubled);
  }
  // Must follow the heroes, as the generated monsters are measured against their totals.
  SpawnEnemy(userData, total);
}

// A cell holds one hero. Where a (damaged or crafted) profile puts more in one, the first stays and each
// other one becomes a free buy of its kind, and the profile is saved without it so it is given only once.
void MatchManager::FreeDoubledHeroes(UserData& userData, const std::vector<size_t>& doubled) {
  if (doubled.empty()) return;
  auto& names = *userData.chessNames;
  // Goes from the highest index down, so that erasing one entry does not shift those still to
  // come: for 1 and 3, entry 3 goes first and 1 still points at the right hero.
  for (auto k = doubled.rbegin(); k != doubled.rend(); ++k) {
    const std::string name = names[*k].str();
    const CharacterSO* so = ChessCreater::Instance(world()) ? ChessCreater::Instance(world())->NameToSO(name) : nullptr;
    if (so) ++(so->combatType == CombatType::Melee ? userData.numFreeWarrior : userData.numFreeArcher);
    LogUtils::LogWarning("Cell (" + std::to_string((*userData.chess_XBoard)[*k]) + ", " +
                         std::to_string((*userData.chess_YBoard)[*k]) + ") holds a hero already; " + name +
                         (so ? " becomes a free buy" : " is dropped"));
    names.erase(names.begin() + static_cast<std::ptrdiff_t>(*k));
    userData.chess_XBoard->erase(userData.chess_XBoard->begin() + static_cast<std::ptrdiff_t>(*k));
    userData.chess_YBoard->erase(userData.chess_YBoard->begin() + static_cast<std::ptrdiff_t>(*k));
  }
  if (GameManager::Instance(world())) GameManager::Instance(world())->SaveProfile();
}

// Picks one of three sources: authored data when the level list is long enough, newly generated
// monsters on the first try of a level, or the saved monsters on a retry.
void MatchManager::SpawnEnemy(UserData& userData, int totalPlayerpower) {
  const int i = userData.gameIndex;
  LevelManager* levels = LevelManager::Instance(world());
  if (levels && static_cast<int>(levels->levelDatas.size()) >= i) {
    if (const LevelData* data = levels->GetLevelData(i))
      for (const MonsterData& m : data->monsters)
        if (auto* unit = CreateChar(std::string(kMonsterNameNames[static_cast<size_t>(m.monsterName)]), m.xBoard,
                                    m.yBoard, kMonsterLayer))
          unit->SetLayer(kMonsterLayer);
    return;
  }
  // The profile remembers which level its saved monsters belong to; another number means that this
  // level has not been generated yet.
  if (userData.indexOfMonsterData != i) {
    boosts_.clear();
    generated_.clear();
    if (!LevelPlan::IsBossLevel(i)) {
      // With a hero power of 1000, level 15 asks for 1500.
      SpawnMonster(LevelPlan::MonsterPower(i, totalPlayerpower));
    } else {
      const int health = LevelPlan::BossStat(totalHealthHero);
      const int damege = LevelPlan::BossStat(totalDamegeHero);
      RandomSpawnBossByPlayerPower(health, damege);
      // Kept in the profile because a retry creates the boss by name and needs these numbers to
      // restore its strength.
      userData.bossHealth = health;
      userData.bossDamege = damege;
      if (GameManager::Instance(world())) GameManager::Instance(world())->SaveProfile();
    }
    // Written even when no monster was boosted, so that the entries of an earlier level are
    // replaced.
    SaveBoosts(i);
    // Set before the routine starts and cleared at its end; ReleaseSavesAfterSetUp waits on it.
    monstersToSave_ = true;
    StartRoutine(SaveMonstersWhenRegistered());
    userData.SaveIndexOfMonsterData(world(), i);
    return;
  }
  // A retry shows the saved layout: on every fifth level (boss levels included) each monster gets the stored
  // boss power; elsewhere monsters stronger than any catalogue kind get their stored boost back.
  if (!userData.monsterNames || !userData.monster_XBoard || !userData.monster_YBoard) return;
  const auto boosts = LoadBoosts(i);
  const auto& names = *userData.monsterNames;
  const size_t n = std::min({names.size(), userData.monster_XBoard->size(), userData.monster_YBoard->size()});
  for (size_t k = 0; k < n; ++k) {
    const int x = (*userData.monster_XBoard)[k], y = (*userData.monster_YBoard)[k];
    engine::GameObject* unit = CreateChar(names[k], x, y, kMonsterLayer);
    if (!unit) continue;
    unit->SetLayer(kMonsterLayer);
    auto* stats = unit->GetComponent<CharacterStats>();
    if (!stats) continue;
    if (i % 5 == 0) {
      stats->SetBossPower(userData.bossHealth, userData.bossDamege);
      continue;
    }
    // Boosts are matched by cell, since several monsters of the same kind can need different
    // strengths.
    for (const Boost& b : boosts)
      if (b.x == x && b.y == y) stats->SetBossPower(b.health, b.damege);
  }
}

void MatchManager::RandomSpawnBossByPlayerPower(int health, int damege) {
  static constexpr const char* kBosses[] = {"BlueBoss", "HuggyBoss", "KissyBoss", "RedBoss", "WhittyBoss"};
  // The range must match the number of names above. Cell (2, 5) is centred at x = 0, z = 8, in the
  // monsters' half.
  engine::GameObject* unit = CreateChar(kBosses[Draw(0, 5)], 2, 5, kMonsterLayer);
  if (!unit) return;
  generated_.push_back(unit);
  unit->SetLayer(kMonsterLayer);
  if (auto* stats = unit->GetComponent<CharacterStats>()) stats->SetBossPower(health, damege);
}

std::vector<int> MatchManager::RandomSpawnMonster(int playerPower) {
  return MonsterGenerator::Powers(playerPower, [this](int min, int maxExclusive) { return Draw(min, maxExclusive); });
}

// Splits the requested power into single monsters, assigns them cells and a combat type, then
// creates them one by one.
void MatchManager::SpawnMonster(int playerPower) {
  for (const MonsterSpawn& m : MonsterGenerator::Place(RandomSpawnMonster(playerPower)))
    SpawnGenerated(m.combatType, m.power, m.x, m.y);
}

// A power beyond the strongest monster of the line gets that monster with health and damage scaled by
// power / its power: what the line's next levels would have if it went on doubling.
void MatchManager::SpawnGenerated(CombatType combatType, int power, int x, int y) {
  ChessCreater* catalogue = ChessCreater::Instance(world());
  if (!catalogue) return;
  // An exact match is preferred and needs no scaling; only without one does the strongest kind up
  // to this power stand in.
  const CharacterSO* d = catalogue->FindByPower(CharacterType::Monster, combatType, power);
  const bool scaled = !d;
  if (scaled) d = catalogue->StrongestUpTo(CharacterType::Monster, combatType, power);
  if (!d) {
    catalogue->PowerToName(CharacterType::Monster, combatType, power);  // logs the missing power
    return;
  }
  engine::GameObject* unit = CreateChar(d->nameChar, x, y, kMonsterLayer);
  if (!unit) return;
  unit->SetLayer(kMonsterLayer);
  generated_.push_back(unit);
  // Catalogue monsters get their full strength from their name on a retry, so only scaled ones are
  // recorded.
  if (!scaled) return;
  auto* stats = unit->GetComponent<CharacterStats>();
  if (!stats) return;
  // If the strongest kind has power 25600 and 51200 is asked for, f is 2 and a health of 900
  // becomes 1800.
  const double f = static_cast<double>(power) / d->power;
  // Capped before the cast, because converting a double beyond the int range is undefined.
  const int health = static_cast<int>(std::min(stats->health * f, static_cast<double>(INT_MAX)));
  const int damege = static_cast<int>(std::min(stats->damege * f, static_cast<double>(INT_MAX)));
  stats->SetBossPower(health, damege);
  boosts_.push_back({x, y, health, damege});
}

void MatchManager::SaveBoosts(int levelIndex) const {
  engine::Preferences::Of(world()).SetString(kBoostKey, BoostStore::Encode(levelIndex, boosts_));
}

std::vector<MatchManager::Boost> MatchManager::LoadBoosts(int levelIndex) const {
  return BoostStore::Decode(engine::Preferences::Of(world()).GetString(kBoostKey, "{}"), levelIndex);
}

// Saved once every new monster has registered itself on its first frame, at the end of that frame.
engine::Routine MatchManager::SaveMonstersWhenRegistered() {
  // Waits until each generated monster that still exists is in monstersInMatch. Destroyed ones and
  // those without stats are passed over, as they would otherwise block the wait for good.
  co_await Wait::Until([this] {
    for (const auto& ref : generated_) {
      engine::GameObject* go = ref.Get();
      if (!go) continue;
      auto* s = go->GetComponent<CharacterStats>();
      if (s && std::find(monstersInMatch.begin(), monstersInMatch.end(), s) == monstersInMatch.end()) return false;
    }
    return true;
  });
  co_await Wait::EndOfFrame();
  if (GameManager::Instance(world())) GameManager::Instance(world())->SaveMonsterChess();
  // Cleared only after the save, so the monsters are part of the held write when it is let go.
  monstersToSave_ = false;
}

engine::Routine MatchManager::ReleaseSavesAfterSetUp() {
  // Start launches this routine before SpawnEnemy can set monstersToSave_; waiting for the end of
  // the frame first ensures the flag is read after the set-up has decided it.
  co_await Wait::EndOfFrame();
  co_await Wait::Until([this] { return !monstersToSave_; });
  GameUtility::ReleaseSaves();
}

// ---- End of the battle ----

bool MatchManager::IsMonsterAllDie() {
  GameManager* gm = GameManager::Instance(world());
  // matchEnd lets the battle end once: whichever side is found dead first settles it, and later
  // calls to either check return false.
  if (!gm || gm->matchEnd) return false;
  // One living monster is enough to go on; an empty list counts as all dead.
  for (const CharacterStats* s : monstersInMatch)
    if (!s->isDeath) return false;
  gm->lastGameIsLose = false;
  gm->matchEnd = true;
  gm->playerIsWinner = true;
  // The level advances before the event is raised, so listeners to OnMatchEnd already see the next
  // level's number.
  gm->SetGameIndex(gm->GameIndex() + 1);
  OnMatchEnd(world()).Raise();
  return true;
}

bool MatchManager::IsHeroAllDie() {
  GameManager* gm = GameManager::Instance(world());
  if (!gm || gm->matchEnd) return false;
  for (const CharacterStats* s : herosInMatch)
    if (!s->isDeath) return false;
  // The level number stays the same after a loss, and this flag keeps Start from resetting the
  // profile when level 1 is retried.
  gm->lastGameIsLose = true;
  gm->matchEnd = true;
  gm->playerIsWinner = false;
  OnMatchEnd(world()).Raise();
  return true;
}

std::optional<std::string> MatchManager::NextLevelOf(const std::string& charName) const {
  // Without a catalogue there is no known next level, the same answer type a caller has to handle
  // for a unit that cannot be upgraded.
  if (!ChessCreater::Instance(world())) return std::nullopt;
  return ChessCreater::Instance(world())->GetNameOfNextLevel(charName);
}
