/*
 * Tests the authored unit catalogue and level table, the lookups that ChessCreater builds on them,
 * and the titles shown for units. The data tests read the shared board data directly and check
 * relations between entries, such as powers that double from level to level. The lookup tests give
 * a ChessCreater its own copy of the units, which a test may replace to force a special case.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/board/HeroList.h"
#include "game/board/MonsterName.h"
#include "game/board/UnitTitle.h"
#include "tests/game/board/BoardScene.h"

namespace {

using boardtest::Data;

TEST(CatalogueData, AuthoredUnitsKeepTheCatalogueInvariants) {
  const auto& units = Data().units;
  std::map<std::string, const CharacterSO*> byName;
  for (const CharacterSO& d : units) byName[d.nameChar] = &d;
  // Units with the same name would fall onto one map key, so equal sizes prove that names are
  // unique.
  ASSERT_EQ(byName.size(), units.size());

  // Walks one merge line from level 1 upwards and compares each unit with the one before it. A
  // missing name ends the walk for that line alone, since the assertion returns from the lambda
  // and not from the test.
  auto line = [&](const char* prefix, int levels, CharacterType side, CombatType combat) {
    std::set<AttackKind> kinds;
    std::set<std::string> styles;
    const CharacterSO* prev = nullptr;
    for (int l = 1; l <= levels; ++l) {
      const std::string name = prefix + std::to_string(l);
      ASSERT_TRUE(byName.count(name)) << name;
      const CharacterSO& d = *byName[name];
      SCOPED_TRACE(name);
      EXPECT_EQ(d.characterType, side);
      EXPECT_EQ(d.combatType, combat);
      EXPECT_EQ(d.level, l);
      EXPECT_EQ(d.enemyType, EnemyType::Default);
      // Powers on the generator's table, doubling with each merge.
      EXPECT_EQ(d.power, 100 << (l - 1));
      // Level 1 has no predecessor to compare with. Health must double within 0.02, while damage
      // per second may grow by a factor from 1.7 to 2.3.
      if (prev) {
        EXPECT_NEAR(static_cast<double>(d.health) / prev->health, 2.0, 0.02);
        EXPECT_NEAR(d.damege * d.attackRate / (prev->damege * prev->attackRate), 2.0, 0.3);
      }
      EXPECT_EQ(d.palette.size(), 3u);
      if (combat == CombatType::Range) {
        EXPECT_TRUE(d.rangeAttackType == RangeAttackType::Batman || d.rangeAttackType == RangeAttackType::GreenArrow ||
                    d.rangeAttackType == RangeAttackType::IronMan)
            << "a ranged unit needs an attack object that deals damage";
        EXPECT_FALSE(d.bulletName.empty());
        EXPECT_GT(d.attackRange, 8.0f);
      } else {
        EXPECT_EQ(d.attackKind, AttackKind::Melee);
        EXPECT_LT(d.attackRange, 4.0f);
      }
      kinds.insert(d.attackKind);
      styles.insert(d.modelStyle);
      prev = &d;
    }
    // The line must end exactly at its top level: there may be no Hero_M_Lv19, for example.
    EXPECT_FALSE(byName.count(prefix + std::to_string(levels + 1)));
    EXPECT_GE(styles.size(), 9u) << prefix;
    if (combat == CombatType::Range) {
      EXPECT_GE(kinds.size(), 5u) << prefix;
    }
  };
  line("Hero_M_Lv", 18, CharacterType::Hero, CombatType::Melee);
  line("Hero_R_Lv", 18, CharacterType::Hero, CombatType::Range);
  line("Monster_M_Lv", 9, CharacterType::Monster, CombatType::Melee);
  line("Monster_R_Lv", 9, CharacterType::Monster, CombatType::Range);

  int bosses = 0;
  // The first 18 names are the ordinary monsters covered by the lines above, so bosses start at
  // index 18. A name without a unit makes at() throw, which fails the test.
  for (size_t i = 18; i < std::size(kMonsterNameNames); ++i) {
    const CharacterSO& d = *byName.at(std::string(kMonsterNameNames[i]));
    EXPECT_EQ(d.enemyType, EnemyType::Boss) << d.nameChar;
    EXPECT_EQ(d.characterType, CharacterType::Monster);
    // The loop covers every power of an 18-level line, from 100 to 13107200. A boss with one of
    // these could be mistaken for a line's unit when looking up by power.
    for (int k = 0; k < 18; ++k) EXPECT_NE(d.power, 100 << k) << d.nameChar;
    ++bosses;
  }
  EXPECT_EQ(bosses, 9);
  for (std::string_view n : kHeroListNames) EXPECT_EQ(byName.at(std::string(n))->characterType, CharacterType::Hero);
  // Two hero lines of 18, two monster lines of 9 and 9 bosses; with unique names this leaves no
  // room for a unit outside these groups.
  EXPECT_EQ(units.size(), 36u + 18u + 9u);

  // Per power, monsters are weaker than heroes: the generator's 1.3 times the heroes' power leaves the heroes
  // ahead, its 1.5 (every fifth level) comes close to even. Strength of a side ~ health x damage per second.
  auto strength = [&](const std::string& n) {
    const CharacterSO& d = *byName[n];
    // Health and damage per second both grow with power, so their product is divided by power
    // squared to compare units of different levels.
    return static_cast<double>(d.health) * d.damege * d.attackRate / (static_cast<double>(d.power) * d.power);
  };
  for (const char* kind : {"M_Lv4", "R_Lv6"}) {
    // A side with k times the power is k squared times as strong, hence the factors 1.69 and 2.25
    // below. Together the bounds hold the plain ratio between about 0.333 (0.75 / 2.25) and 0.444
    // (1.0 / 2.25); the 1.3 check alone would allow up to 0.473.
    const double ratio = strength(std::string("Monster_") + kind) / strength(std::string("Hero_") + kind);
    EXPECT_LT(ratio * 1.3 * 1.3, 0.8) << kind;
    EXPECT_GT(ratio * 1.5 * 1.5, 0.75) << kind;
    EXPECT_LT(ratio * 1.5 * 1.5, 1.0) << kind;
  }
}

TEST(CatalogueData, LevelTableRisesInStrength) {
  const auto& levels = Data().levels;
  ASSERT_GE(levels.size(), 20u);
  std::map<std::string, int> power;
  for (const CharacterSO& d : Data().units) power[d.nameChar] = d.power;
  auto total = [&](const LevelData& l) {
    int p = 0;
    // The enum value of a monster doubles as its index in the name table, so the order of both
    // must match.
    for (const MonsterData& m : l.monsters) p += power[std::string(kMonsterNameNames[static_cast<size_t>(m.monsterName)])];
    return p;
  };
  EXPECT_EQ(total(levels[0]), 100) << "the tutorial level is one weak monster";
  // Compares level 5 with level 1, level 10 with level 6 and so on; levels in between may dip.
  for (size_t i = 4; i < levels.size(); i += 5)
    EXPECT_GT(total(levels[i]), total(levels[i - 4])) << "level " << i + 1 << " is harder than level " << i - 3;
  EXPECT_GT(total(levels[19]), 15 * total(levels[1]));
}

// Creates just the ChessCreater and never calls Open, so there is no match manager and no level
// here.
class CatalogueLookup : public ::testing::Test {
 protected:
  boardtest::BoardScene s;
  ChessCreater* c = nullptr;
  void SetUp() override {
    c = s.g.world->CreateObject("ChessCreater")->AddComponent<ChessCreater>();
    c->characterSOs = Data().units;
  }
};

TEST_F(CatalogueLookup, NextLevelStaysInTheLineAndEndsAtTheTop) {
  EXPECT_EQ(c->GetNameOfNextLevel("Hero_M_Lv1"), "Hero_M_Lv2");
  EXPECT_EQ(c->GetNameOfNextLevel("Hero_R_Lv17"), "Hero_R_Lv18");
  EXPECT_EQ(c->GetNameOfNextLevel("Monster_R_Lv8"), "Monster_R_Lv9");
  // The top of a line, a boss and an unknown name all give the same empty result, so callers
  // cannot tell them apart by it.
  EXPECT_EQ(c->GetNameOfNextLevel("Hero_M_Lv18"), std::nullopt);
  EXPECT_EQ(c->GetNameOfNextLevel("Monster_M_Lv9"), std::nullopt);
  EXPECT_EQ(c->GetNameOfNextLevel("BlueBoss"), std::nullopt) << "a boss never merges";
  EXPECT_EQ(c->GetNameOfNextLevel("Nobody"), std::nullopt);
  EXPECT_EQ(c->GetLevel("Hero_R_Lv7"), 7);
}

TEST_F(CatalogueLookup, PowerAndNameLookupsLogWhatTheyMiss) {
  // Level 3 has power 100 * 2 * 2 = 400, while 300 lies between two levels and matches nothing. A
  // missed power gives no name and a missed name gives power 0, each with a log line.
  EXPECT_EQ(c->PowerToName(CharacterType::Monster, CombatType::Range, 400), "Monster_R_Lv3");
  EXPECT_EQ(c->PowerToName(CharacterType::Hero, CombatType::Melee, 13107200), "Hero_M_Lv18");
  EXPECT_EQ(c->PowerToName(CharacterType::Monster, CombatType::Range, 300), std::nullopt);
  EXPECT_TRUE(s.g.Logged("Merge: Not character with power = 300"));
  EXPECT_EQ(c->NameToPower("Hero_M_Lv3"), 400);
  EXPECT_EQ(c->NameToPower("Ghost"), 0);
  EXPECT_TRUE(s.g.Logged("Not character with name = Ghost"));
  EXPECT_EQ(c->NameToSO("Ghost"), nullptr);
}

TEST_F(CatalogueLookup, EqualPowersResolveToTheEarlierDefinition) {
  // Both definitions are copied out before the list they come from is replaced. They differ in
  // name alone, so the order in the list has to decide.
  CharacterSO a = *c->NameToSO("Monster_M_Lv2"), b = a;
  a.nameChar = "First";
  b.nameChar = "Second";
  c->characterSOs = {b, a};
  EXPECT_EQ(c->PowerToName(CharacterType::Monster, CombatType::Melee, 200), "Second");
  c->characterSOs = {a, b};
  EXPECT_EQ(c->PowerToName(CharacterType::Monster, CombatType::Melee, 200), "First");
}

TEST_F(CatalogueLookup, BuildingAnUnknownNameGivesNothing) {
  EXPECT_EQ(c->CreateChessByName("Ghost", 1, 1), nullptr);
  // Building by cell marks the unit as in the grid and puts it at the cell's centre: x = 12 - 8 =
  // 4, z = 4 - 12 = -8. Building by world position, as for the pet below, leaves it outside the
  // grid, yet still on layer 8.
  engine::GameObject* unit = c->CreateChessByName("Hero_R_Lv2", 3, 1);
  ASSERT_NE(unit, nullptr);
  auto* stats = unit->GetComponent<CharacterStats>();
  EXPECT_EQ(stats->charName, "Hero_R_Lv2");
  EXPECT_EQ(stats->health, c->NameToSO("Hero_R_Lv2")->health);
  EXPECT_TRUE(stats->inGrid);
  EXPECT_EQ(unit->transform().Position(), (engine::Vec3{4, 1.5f, -8}));
  engine::GameObject* pet = c->CreateChessByName("Hero_M_Lv1", engine::Vec3{1, 0, -100});
  EXPECT_FALSE(pet->GetComponent<CharacterStats>()->inGrid);
  EXPECT_EQ(pet->Layer(), 8);
}

// Players read a title, never a data key: every authored unit has one of plain words, and no two share it.
TEST(UnitTitles, EveryUnitReadsAsPlainWordsAndNoTwoAlike) {
  // Besides ordinary names, the table covers a level suffix that is no number, which is merely
  // split into words, an LV2 ending that turns into II, and the empty name, which stays empty.
  const struct {
    const char* name;
    const char* title;
  } cases[] = {{"Hero_M_Lv1", "Warrior Lv 1"},      {"Hero_R_Lv2", "Archer Lv 2"},
               {"Hero_M_Lv18", "Warrior Lv 18"},    {"Monster_R_Lv9", "Monster Archer Lv 9"},
               {"BlueBoss", "Blue Boss"},           {"HuggyMarucoBoss", "Huggy Maruco Boss"},
               {"RedBossLV2", "Red Boss II"},       {"WhittyBoyBoss", "Whitty Boy Boss"},
               {"Hero_M_LvX", "Hero M Lv X"},       {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(UnitTitle::Of(c.name), c.title) << c.name;
  std::set<std::string> seen;
  for (const CharacterSO& d : Data().units) {
    const std::string t = UnitTitle::Of(d.nameChar);
    EXPECT_EQ(t.find('_'), std::string::npos) << d.nameChar;
    // The insert reports false when an earlier unit already has this title.
    EXPECT_TRUE(seen.insert(t).second) << d.nameChar << " reads as " << t << " like another";
  }
}

}  // namespace
