// The board's rules as plain values, without a scene.
#include <gtest/gtest.h>

#include <deque>
#include <numeric>

#include "game/board/BoardGrid.h"
#include "game/board/BoostStore.h"
#include "game/board/LevelPlan.h"
#include "game/board/MonsterGenerator.h"

namespace {

// Draws the given values in turn, then the lowest allowed; records the ranges asked for.
struct Draws {
  std::deque<int> values;
  std::vector<std::pair<int, int>> asked;
  // The returned function keeps a pointer to this object, so the Draws must stay alive and in
  // place while the generator uses it.
  MonsterGenerator::Draw Fn() {
    return [this](int lo, int hi) {
      asked.emplace_back(lo, hi);
      if (values.empty()) return lo;
      int v = values.front();
      values.pop_front();
      return v;
    };
  }
};

TEST(GridGeometry, CellsAndCentresAgreeAndTheHeroSideIsTheFirstThreeRows) {
  for (int x = 0; x < BoardGrid::kColumns; ++x)
    for (int y = 0; y < BoardGrid::kRows; ++y) {
      // The offset of 1.9 on both axes lands near a corner of the cell, so the lookup must hold
      // over nearly the whole cell and not just at its centre.
      const engine::Vec3 c = BoardGrid::CenterOf(x, y);
      EXPECT_EQ(BoardGrid::CellAt(c + engine::Vec3{1.9f, 0, -1.9f}), (BoardCell{x, y}));
      EXPECT_EQ(BoardGrid::IsHeroCell(x, y), y < 3);
    }
  EXPECT_FALSE(BoardGrid::Contains(5, 0));
  EXPECT_FALSE(BoardGrid::Contains(0, -1));
  // A point left of the board gives column -1 and is not clamped to 0, so callers can tell it from
  // a real cell.
  EXPECT_EQ(BoardGrid::CellAt({-10.5f, 0, 0}).x, -1) << "off the board to the left";
  // The function passed in says which cells are taken. The hero side has 5 x 3 = 15 cells; column
  // 0 takes 3 and row 2 takes 5, sharing one, so 15 - 7 = 8 are empty.
  EXPECT_EQ(BoardGrid::EmptyHeroCells([](int x, int y) { return x == 0 || y == 2; }), 8);
}

TEST(MonsterGenerator, DrawsTheCountFromTheRightRangeAndPlacesMeleeThenRanged) {
  Draws d;
  d.values = {4};
  const auto spawns = MonsterGenerator::Generate(1000, d.Fn());
  // The upper bound is exclusive: {1, 16} means 1 to 15 monsters, and {15, 16} further down leaves
  // 15 as the one possible count.
  ASSERT_EQ(d.asked, (std::vector<std::pair<int, int>>{{1, 16}}));
  // 1000 over 4: 250 -> 200, 800 over 3 -> 200 (266), 600 over 2 -> 200 (300 ties 200 and 400), 400 -> 400.
  EXPECT_EQ(spawns, (std::vector<MonsterSpawn>{{CombatType::Melee, 200, 4, 4},
                                               {CombatType::Melee, 200, 3, 4},
                                               {CombatType::Range, 400, 0, 6},
                                               {CombatType::Range, 200, 1, 6}}));
  Draws big;
  MonsterGenerator::Powers(MonsterGenerator::PowerTable(17) * 20, big.Fn());
  EXPECT_EQ(big.asked.front(), (std::pair<int, int>{15, 16})) << "very strong boards always get 15";
}

TEST(MonsterGenerator, SevenMeleeFillARowAndStartTheNext) {
  // Of 15 powers 15 / 2 = 7 are melee, at indexes 0 to 6. Five fill row 4 and the sixth, index 5,
  // opens row 5 from the right at x 4. Index 7 is the first ranged unit.
  const auto spawns = MonsterGenerator::Place(std::vector<int>(15, 100));
  EXPECT_EQ(spawns[5].x, 4);
  EXPECT_EQ(spawns[5].y, 5);
  EXPECT_EQ(spawns[7].combatType, CombatType::Range);
  EXPECT_EQ(spawns[14].y, 5) << "the eighth ranged unit starts the second ranged row";
}

TEST(LevelPlan, FifthLevelsGetOneAndAHalfTimesThePower) {
  EXPECT_EQ(LevelPlan::MonsterPower(5, 400), 600);
  EXPECT_EQ(LevelPlan::MonsterPower(6, 400), 520);
  // The factor matters: three monsters from 600 are 200s, from 520 (1.3) the last would be a 100.
  Draws a, b;
  a.values = {3};
  b.values = {3};
  EXPECT_EQ(MonsterGenerator::Powers(LevelPlan::MonsterPower(5, 400), a.Fn()), (std::vector<int>{200, 200, 200}));
  // 520 over 3 is 173, nearest to 200; 320 over 2 is 160, again 200; the last 120 is nearest to
  // 100.
  EXPECT_EQ(MonsterGenerator::Powers(LevelPlan::MonsterPower(4, 400), b.Fn()), (std::vector<int>{200, 200, 100}));
  EXPECT_TRUE(LevelPlan::IsBossLevel(20));
  // The second argument is the length of the authored table. Level 20 is authored while the table
  // reaches it and becomes a boss level only beyond that.
  EXPECT_EQ(LevelPlan::MonstersOf(20, 30), LevelPlan::Monsters::Authored);
  EXPECT_EQ(LevelPlan::MonstersOf(20, 10), LevelPlan::Monsters::Boss);
  EXPECT_EQ(LevelPlan::MonstersOf(15, 10), LevelPlan::Monsters::Generated);
}

// Past the third road just one is left to cycle through, so the index stays at 2.
TEST(LevelPlan, AMapWithExactlyThreeRoadsPlaysThemOnceThenKeepsTheThird) {
  const int expected[] = {0, 1, 2, 2, 2, 2, 2};
  for (int level = 1; level <= 7; ++level) EXPECT_EQ(LevelPlan::RoadIndex(level, 3), expected[level - 1]) << level;
}

TEST(BoostStore, RoundTripsForItsLevelOnlyAndShrugsOffMalformedText) {
  // The largest int is among the values, so the text form must carry the full int range without
  // loss.
  const std::vector<MonsterBoost> boosts = {{4, 4, 5000, 300}, {0, 6, 2147483647, 1}};
  const std::string text = BoostStore::Encode(7, boosts);
  EXPECT_EQ(BoostStore::Decode(text, 7), boosts);
  EXPECT_TRUE(BoostStore::Decode(text, 8).empty());
  for (const char* bad : {"", "{", "[]", R"({"level":"7","units":[]})", R"({"level":7,"units":{}})"})
    EXPECT_TRUE(BoostStore::Decode(bad, 7).empty()) << bad;
  // A bad unit is dropped by itself and the good ones are kept: here one has three numbers and one
  // holds a string. A wrong type for the level or for the unit list, as above, discards
  // everything.
  EXPECT_EQ(BoostStore::Decode(R"({"level":7,"units":[[1,2,3],[1,2,3,4],[1,2,"3",4]]})", 7),
            (std::vector<MonsterBoost>{{1, 2, 3, 4}}));
}

}  // namespace
