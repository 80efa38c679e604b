/*
 * Turns authored unit definitions into a checked catalogue and builds unit objects from it.
 * LoadCatalogue reads the JSON file through DataFile, validating entry by entry and then across
 * entries, and returns the definitions; the look-ups and both CreateChessByName overloads work on
 * the `characterSOs` list held by the component. Board and road creation both go through Build,
 * which instantiates the common unit object, copies the definition's numbers into its stats and
 * attaches a model. The list has to be filled before Awake runs, because that is where the art is
 * bound to its entries.
 */
#include "game/board/ChessCreater.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <nlohmann/json.hpp>
#include <map>

#include "engine/core/GameObject.h"
#include "game/board/DataFile.h"
#include "game/board/HeroList.h"
#include "game/board/MonsterName.h"
#include "game/combat/BillBoard.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/CharacterVisual.h"
#include "game/combat/HealthBar.h"
#include "game/combat/VisualFXController.h"
#include "game/core/LogUtils.h"
#include "game/board/UnitAssembly.h"
#include "game/core/GameServices.h"

// BindArt is handed the stored entries by reference, in one pass, so a definition added to the
// list after this call is not bound here.
void ChessCreater::Awake() {
  Instance.Set(this);
  Catalogue& catalogue = GameServices::Of(gameObject().world()).catalogue();
  for (CharacterSO& d : characterSOs) catalogue.BindArt(d);
}

void ChessCreater::OnDestroy() {
  Instance.Release(this);
}

// The result points into `characterSOs`, so it dangles once that vector grows or is replaced.
// Callers should use it at once or copy what they need.
const CharacterSO* ChessCreater::NameToSO(std::string_view charName) const {
  for (const CharacterSO& d : characterSOs)
    if (d.nameChar == charName) return &d;
  return nullptr;
}

int ChessCreater::GetLevel(std::string_view charName) const {
  if (const CharacterSO* d = NameToSO(charName)) return d->level;
  LogUtils::Log("Not character with name = " + std::string(charName));
  return 0;
}

int ChessCreater::NameToPower(std::string_view name) const {
  if (const CharacterSO* d = NameToSO(name)) return d->power;
  LogUtils::Log("Not character with name = " + std::string(name));
  return 0;
}

// Bosses are not filtered out here, unlike in FindByPower, so the first match in list order may be
// a boss. The power check at the end of ReadUnit keeps bosses off the doubling powers for this
// reason: a query for 400 must reach the ordinary unit.
std::optional<std::string> ChessCreater::PowerToName(CharacterType characterType, CombatType combatType,
                                                     int power) const {
  for (const CharacterSO& d : characterSOs)
    if (d.power == power && d.characterType == characterType && d.combatType == combatType) return d.nameChar;
  LogUtils::Log("Not character with power = " + std::to_string(power));
  return std::nullopt;
}

// A boss never merges, whatever level it is authored with.
std::optional<std::string> ChessCreater::GetNameOfNextLevel(std::string_view charName) const {
  // The next unit has the same side and combat type and a level exactly one higher. LoadCatalogue
  // refuses gaps in a line, so with a loaded catalogue an ordinary unit finds no successor only at
  // the top of its line. An unknown name, a boss and a top-level unit all end in the same empty
  // result.
  if (const CharacterSO* d = NameToSO(charName); d && d->enemyType != EnemyType::Boss) {
    for (const CharacterSO& n : characterSOs)
      if (n.characterType == d->characterType && n.combatType == d->combatType && n.level == d->level + 1 &&
          n.enemyType != EnemyType::Boss)
        return n.nameChar;
  }
  LogUtils::Log("No ");
  return std::nullopt;
}

// Silent on a miss, where PowerToName logs, so it suits probing for powers that may not exist.
const CharacterSO* ChessCreater::FindByPower(CharacterType characterType, CombatType combatType, int power) const {
  for (const CharacterSO& d : characterSOs)
    if (d.power == power && d.characterType == characterType && d.combatType == combatType &&
        d.enemyType != EnemyType::Boss)
      return &d;
  return nullptr;
}

const CharacterSO* ChessCreater::StrongestUpTo(CharacterType characterType, CombatType combatType, int power) const {
  const CharacterSO* best = nullptr;
  // The strict comparison with `best` keeps the earlier entry on equal powers. With powers 100,
  // 200 and 400 in a line, asking for 300 gives the 200 unit, and asking for 50 gives null.
  for (const CharacterSO& d : characterSOs)
    if (d.characterType == characterType && d.combatType == combatType && d.enemyType != EnemyType::Boss &&
        d.power <= power && (!best || d.power > best->power))
      best = &d;
  return best;
}

engine::GameObject* ChessCreater::CreateChessByName(const std::string& nameChar, int xBoard, int yBoard) {
  const CharacterSO* d = NameToSO(nameChar);
  if (!d) {
    LogUtils::Log("Not character with name = " + nameChar);
    return nullptr;
  }
  // The cell is passed twice: as a world position to place the object, and as indices that Build
  // records in the stats.
  return Build(*d, CharacterStats::CellPosition(xBoard, yBoard), true, xBoard, yBoard);
}

engine::GameObject* ChessCreater::CreateChessByName(const std::string& nameChar, engine::Vec3 pos) {
  const CharacterSO* d = NameToSO(nameChar);
  if (!d) {
    LogUtils::Log("Not character with name = " + nameChar);
    return nullptr;
  }
  // With `onBoard` false the two zeros are ignored: no board position is set and `inGrid` is not
  // raised.
  engine::GameObject* unit = Build(*d, pos, false, 0, 0);
  unit->SetLayer(8);
  // Kinematic bodies without gravity stay where the code puts them, and trigger colliders report
  // overlaps without pushing anything. The loops cover the whole hierarchy, so bodies and
  // colliders that came with the model are included.
  for (auto* rb : unit->GetComponentsInChildren<engine::Rigidbody>(true)) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
  }
  for (auto* c : unit->GetComponentsInChildren<engine::Collider>(true)) c->SetIsTrigger(true);
  // Comes last, so the catalogue service receives a unit whose layer and physics flags are already
  // set.
  GameServices::Of(unit->world()).catalogue().PrepareRunUnit(*unit);
  return unit;
}

// Shared by both creation paths. The order matters: stats are filled first, then the model is
// created and attached, and assembly runs at the end because it takes the finished unit and model
// together.
engine::GameObject* ChessCreater::Build(const CharacterSO& d, engine::Vec3 pos, bool onBoard, int x, int y) {
  engine::World& world = gameObject().world();
  // Built once and shared by later calls; it is used when the scene has set no `unitTemplate`.
  static const engine::Template fallback = DefaultUnitTemplate();
  engine::GameObject* unit = world.Instantiate(unitTemplate.Valid() ? unitTemplate : fallback, pos, engine::Quat{});
  // A scene template may lack CharacterStats. The unit is still built then, but without numbers,
  // board position or an attached model.
  CharacterStats* stats = unit->GetComponent<CharacterStats>();
  if (stats) {
    stats->SetUpStats(d.health, d.damege, d.nameChar, d.characterType, d.combatType, d.power, d.enemyType);
    if (onBoard) {
      stats->SetBoardPos(x, y);
      stats->inGrid = true;
    }
  }
  // Without a bound model template a new object is created instead, named after the model style,
  // or after the unit when the style is empty.
  engine::GameObject* model = d.modelTemplate.Valid()
                                  ? world.Instantiate(d.modelTemplate, engine::Vec3::Zero(), engine::Quat{})
                                  : world.CreateObject(d.modelStyle.empty() ? d.nameChar : d.modelStyle);
  if (stats) stats->SetModel(model);
  if (auto* visual = unit->GetComponent<CharacterVisual>())
    visual->visualFXController = model->GetComponentInChildren<VisualFXController>(true);
  if (assembleUnits) UnitAssembly::Assemble(*unit, *model, d);
  return unit;
}

// Unit root: CharacterStats, CharacterVisual; children: model holder, merge marker, bar holder with the bar.
engine::Template ChessCreater::DefaultUnitTemplate() {
  // The lambda runs for each instantiated unit, so the pointers wired at its end refer to that
  // unit's own children and not to shared ones.
  return engine::Template("Unit", [](engine::GameObject& root) {
    engine::World& world = root.world();
    auto* stats = root.AddComponent<CharacterStats>();
    auto* visual = root.AddComponent<CharacterVisual>();
    engine::GameObject* holder = world.CreateObject("ModelParent", &root.transform());
    engine::GameObject* zone = world.CreateObject("ZoneLight", &root.transform());
    // Marker and health bar start hidden; other code has to activate them when they are wanted.
    zone->SetActive(false);
    engine::GameObject* barHolder = world.CreateObject("BillBoard", &root.transform());
    barHolder->transform().SetLocalPosition({0, 2.5f, 0});
    engine::GameObject* barObject = world.CreateObject("HealthBar", &barHolder->transform());
    auto* bar = barObject->AddComponent<HealthBar>();
    barObject->SetActive(false);
    auto* billBoard = barHolder->AddComponent<BillBoard>();
    billBoard->modelTrans = &holder->transform();
    billBoard->healthBarTrans = &barObject->transform();
    stats->modelParent = &holder->transform();
    stats->zoneLight = zone;
    stats->healthBar = bar;
    stats->billBoard = billBoard;
    visual->modelParent = &holder->transform();
  });
}

namespace {

constexpr int kPowerTable = 18;

// True for 100 x 2^k with k from 0 to 17: 100, 200, 400 and so on up to 13,107,200, which still
// fits an int. 300 is refused because it is no doubling of 100.
bool IsGeneratorPower(int p) {
  for (int k = 0; k < kPowerTable; ++k)
    if (p == 100 * (1 << k)) return true;
  return false;
}

std::string LineName(CharacterType s, CombatType c) {
  return std::string(s == CharacterType::Hero ? "Hero" : "Monster") + (c == CombatType::Melee ? " Melee" : " Range");
}

// Enum converts the index of the matched text straight into the enumerator, so the order in these
// three lists must follow the enumerators' values.
constexpr std::string_view kSides[] = {"Hero", "Monster"};
constexpr std::string_view kCombats[] = {"Melee", "Range"};
constexpr std::string_view kEnemies[] = {"None", "Default", "Boss"};

// Side and combat type choose which of four tag lists applies, so both must have been read
// already. A hero melee unit tagged "Archer" fails here, since that tag is in the ranged list.
bool ReadModelTag(DataFile::Entry& e, CharacterSO& d) {
  const bool hero = d.characterType == CharacterType::Hero, melee = d.combatType == CombatType::Melee;
  bool ok = hero ? (melee ? e.Enum("model", kHeroMeleeTypeNames, d.heroMeleeType)
                          : e.Enum("model", kHeroRangeTypeNames, d.heroRangeType))
                 : (melee ? e.Enum("model", kMonsterMeleeTypeNames, d.monsterMeleeType)
                          : e.Enum("model", kMonsterRangeTypeNames, d.monsterRangeType));
  if (!ok) return false;
  // The tag is read a second time as plain text because the art code looks models up by that text.
  // "None" is a listed tag and passes Enum, so it needs its own refusal.
  e.String("model", d.modelStyle);
  if (d.modelStyle == "None") return e.Fail("model", "a unit needs a model");
  return true;
}

bool ReadUnit(DataFile::Entry& e, CharacterSO& d) {
  // The results of these reads are not checked one by one: after the first failure the later reads
  // do nothing, and the single Ok() test below catches it.
  e.String("name", d.nameChar);
  e.Enum("side", kSides, d.characterType);
  e.Enum("combat", kCombats, d.combatType);
  e.Enum("enemy", kEnemies, d.enemyType);
  e.Int("level", d.level, 1, 100);
  e.Int("health", d.health, 1, 2147483647LL);
  e.Int("damege", d.damege, 1, 2147483647LL);
  e.Int("power", d.power, 1, 2147483647LL);
  e.Float("attackRate", d.attackRate, 0.05f, 20.0f);
  e.Float("attackRange", d.attackRange, 0.5f, 40.0f);
  if (!e.Ok()) return false;
  if (!ReadModelTag(e, d)) return false;

  const nlohmann::json* pal = e.Field("palette");
  if (!pal) return false;
  if (!pal->is_array() || pal->size() != 3) return e.Fail("palette", "must list three HTML colours (body, trim, accent)");
  for (const auto& c : *pal) {
    // A value that is not a string becomes an empty optional, so it gets the same message as a
    // malformed colour.
    auto col = c.is_string() ? DataFile::ParseHtmlColor(c.get<std::string>()) : std::nullopt;
    if (!col) return e.Fail("palette", "must list three HTML colours (body, trim, accent)");
    d.palette.push_back(*col);
  }

  e.Enum("attack", AttackKinds::kNames, d.attackKind);
  if (!e.Ok()) return false;
  // Combat type and attack kind must agree, and these tests run before the range type is derived
  // from the attack kind.
  if (d.combatType == CombatType::Melee && d.attackKind != AttackKind::Melee)
    return e.Fail("attack", "a melee unit strikes with \"Melee\"");
  if (d.combatType == CombatType::Range && d.attackKind == AttackKind::Melee)
    return e.Fail("attack", "a ranged unit needs a projectile kind");
  if (d.combatType == CombatType::Range && d.attackKind == AttackKind::BeamLazer)
    return e.Fail("attack", "\"BeamLazer\" deals no damage; a ranged unit needs a damaging kind");
  d.rangeAttackType = AttackKinds::RangeTypeOf(d.attackKind);
  // Only ranged units must name a bullet; for a melee unit the field is not read and `bulletName`
  // stays empty.
  if (d.combatType == CombatType::Range) e.String("bullet", d.bulletName);
  e.String("hit", d.hitName);
  e.String("avatar", d.avatar);
  if (!e.Ok()) return false;
  if (d.enemyType == EnemyType::Boss && IsGeneratorPower(d.power))
    return e.Fail("power", std::to_string(d.power) + " is a generator power (100 x 2^k); a boss must not answer it");
  return true;
}

}  // namespace

std::optional<std::vector<CharacterSO>> ChessCreater::LoadCatalogue(const std::string& path, std::string& error) {
  // Needed, not just tidy: Entry treats a non-empty `error` as an earlier failure, so leftover
  // text would make each read fail.
  error.clear();
  auto j = DataFile::Read(path, error);
  if (!j) return std::nullopt;
  const std::string file = DataFile::FileName(path);
  auto units = j->find("units");
  if (units == j->end() || !units->is_array() || units->empty()) {
    error = file + ": field \"units\": must be a non-empty list";
    return std::nullopt;
  }
  std::vector<CharacterSO> out;
  std::map<std::string, size_t> byName;
  std::map<std::pair<int, int>, std::map<int, size_t>> lines;  // (side, combat) -> level -> entry
  for (size_t i = 0; i < units->size(); ++i) {
    const nlohmann::json& u = (*units)[i];
    std::string label = "entry " + std::to_string(i);
    // The name is put in the label only after its presence and type are confirmed, since the entry
    // has not been validated yet.
    if (u.is_object() && u.contains("name") && u["name"].is_string())
      label += " \"" + u["name"].get<std::string>() + "\"";
    DataFile::Entry e(file, label, u, error);
    CharacterSO d;
    if (!ReadUnit(e, d)) return std::nullopt;
    if (auto it = byName.find(d.nameChar); it != byName.end()) {
      e.Fail("name", "\"" + d.nameChar + "\" is already used by entry " + std::to_string(it->second));
      return std::nullopt;
    }
    byName[d.nameChar] = i;
    // Bosses stay out of the lines, so they may share a level with an ordinary unit and do not
    // fill a gap.
    if (d.enemyType != EnemyType::Boss) {
      auto& line = lines[{static_cast<int>(d.characterType), static_cast<int>(d.combatType)}];
      if (auto it = line.find(d.level); it != line.end()) {
        e.Fail("level", "level " + std::to_string(d.level) + " of the " + LineName(d.characterType, d.combatType) +
                            " line is already entry " + std::to_string(it->second));
        return std::nullopt;
      }
      line[d.level] = i;
    }
    out.push_back(std::move(d));
  }
  // The map iterates levels in ascending order, so entries may appear in the file in any order.
  // Levels 1, 2 and 4 fail at 4 while 3 is expected, giving "level 3 is missing".
  for (const auto& [key, levels] : lines) {
    int expect = 1;
    for (const auto& [level, entry] : levels) {
      if (level != expect) {
        error = file + ": line " + LineName(static_cast<CharacterType>(key.first), static_cast<CombatType>(key.second)) +
                ": field \"level\": level " + std::to_string(expect) + " is missing";
        return std::nullopt;
      }
      ++expect;
    }
  }
  // Checks one way only: each listed name must have a unit, while units beyond the two lists are
  // accepted.
  auto requireAll = [&](std::span<const std::string_view> names) {
    for (std::string_view n : names)
      if (!byName.count(std::string(n))) {
        error = file + ": entry \"" + std::string(n) + "\": field \"name\": no unit has this name";
        return false;
      }
    return true;
  };
  if (!requireAll(kHeroListNames) || !requireAll(kMonsterNameNames)) return std::nullopt;
  return out;
}
