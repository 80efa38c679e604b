/*
 * Checks how a level is set up from the profile: which map and road it gets, which heroes stay,
 * and which monsters are placed or generated. The tests write the profile first, open a BoardScene
 * and then read the board, the profile and the recorded events. Random choices come from prepared
 * draws, so generated layouts can be worked out by hand. Retries open a new scene from the saved
 * profile and must give the layout and strength stored there.
 */
#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "game/board/DataFile.h"
#include "game/board/MapInformation.h"
#include "game/core/EvenManager.h"
#include "tests/game/board/BoardScene.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingAnalytics.h"
#include "game/core/RecordingCameraEffects.h"

namespace {

using boardtest::BoardScene;

// Shared by the map and road tests; count is the number of maps or roads to choose from.
struct IndexCase {
  int level, count, expected;
};

// The third argument, 10, is the number of levels per map. Level 40 is the last on map 3 of four,
// and level 41 returns to map 0.
TEST(LevelMaps, MapsServeTenLevelsEachThenCycle) {
  for (IndexCase c : {IndexCase{1, 4, 0}, {10, 4, 0}, {11, 4, 1}, {20, 4, 1}, {31, 4, 3}, {40, 4, 3}, {41, 4, 0},
                      {51, 5, 0}, {1, 1, 0}})
    EXPECT_EQ(MatchManager::MapIndexFor(c.level, c.count, 10), c.expected) << "level " << c.level;
}

// With six roads, levels 1 to 6 use indices 0 to 5, and level 7 goes back to 2, not 0. With one or
// two roads there is no third to return to, so the plain cycle applies: level 3 of 2 gives 0.
TEST(LevelMaps, RoadsPlayOnceInOrderThenCycleFromTheThird) {
  for (IndexCase c : {IndexCase{1, 6, 0}, {6, 6, 5}, {7, 6, 2}, {10, 6, 5}, {11, 6, 2}, {14, 6, 5},
                      {3, 2, 0}, {4, 2, 1}, {9, 1, 0}, {7, 7, 6}, {8, 7, 2}})
    EXPECT_EQ(MatchManager::RoadIndexFor(c.level, c.count), c.expected) << "level " << c.level << " of " << c.count;
}

TEST(LevelMaps, TheLastMapAnnouncesTheFirstAsNext) {
  BoardScene s;
  s.g.gm->GetUserData().gameIndex = 40;
  s.Open();
  std::string error;
  auto holder = MapHolder::Load("Map_Holder", error);
  ASSERT_TRUE(holder) << error;
  ASSERT_GE(holder->maps.size(), 4u);
  ASSERT_GE(holder->roads.size(), 6u);
  // Both lists are cut to four together, so level 40 falls on the last map however many maps the
  // data holds.
  holder->maps.resize(4);
  holder->mapFres.resize(4);
  std::vector<std::pair<std::string, std::string>> icons;
  auto sub = MatchManager::OnSpawnMap(*s.g.world).Subscribe([&](const std::string& a, const std::string& b) { icons.push_back({a, b}); });
  // The recorder is put in after Open, so the single background counted below comes from the
  // SpawnBoxMap call.
  auto& camera = GameServices::Of(*s.g.world).Use<RecordingCameraEffects>();
  MapInformation* info = s.mm->SpawnBoxMap(s.g.gm->GetUserData(), *holder);
  ASSERT_EQ(camera.backgrounds.size(), 1u);
  engine::Color sky = camera.backgrounds[0];
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(s.mm->currentMapIndex, 3);
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].first, holder->maps[3].icon);
  // The first icon is that of the map just placed and the second that of the next one, which wraps
  // from index 3 to 0.
  EXPECT_EQ(icons[0].second, holder->maps[0].icon);
  EXPECT_EQ(sky, *DataFile::ParseHtmlColor(holder->colorStrings[3]));
  EXPECT_EQ(s.mm->gridPlan, info->gidPanel);
  EvenManager::OnGameStarted(*s.g.world).Raise();
  EXPECT_FALSE(info->gidPanel->ActiveSelf());
}

TEST(LevelMaps, TheSceneStartPlacesMapAndRoadAfterAFrame) {
  BoardScene s;
  s.g.gm->GetUserData().gameIndex = 12;
  s.Open();
  EXPECT_EQ(s.mm->currentMapIndex, 1);
  // With seven roads, level 8 starts again at index 2, so level 12 gets index 6.
  EXPECT_EQ(s.mm->currentRoadIndex, MatchManager::RoadIndexFor(12, 7));
  ASSERT_NE(s.mm->currentRoad, nullptr);
  EXPECT_NE(s.mm->currentRoad->transform().Find("camLook"), nullptr);
  EXPECT_TRUE(s.g.Logged("level 12 set up in ")) << s.g.log;
  // The opposing master stands on even levels from 6 that are not a tenth level.
  EXPECT_TRUE(s.mm->currentMap->GetComponent<MapInformation>()->enemyMaster->ActiveSelf());
  // Level 4 comes too early, 7 is odd, and 10 and 20 are tenth levels, so the master is hidden on
  // each of them.
  for (auto [level, shown] : {std::pair{4, false}, {6, true}, {7, false}, {10, false}, {20, false}, {22, true}})
    EXPECT_EQ(MapInformation::ShowsEnemyMaster(level), shown) << level;
}

// The same saved board is opened twice. After a loss both heroes remain; without one, level 1 goes
// back to 200 coins, no bought warriors and a single Hero_M_Lv1 at (2, 2).
TEST(LevelStart, LevelOneResetsTheBoardUnlessTheLastBattleWasLost) {
  BoardScene s;
  UserData& d = s.g.gm->GetUserData();
  d.playerMoney = 5000;
  d.wasBoughtWarrior = 3;
  s.SetHeroes({{"Hero_M_Lv1", 2, 2}, {"Hero_R_Lv1", 4, 0}});
  s.g.gm->lastGameIsLose = true;
  s.Open();
  EXPECT_EQ(s.mm->herosInMatch.size(), 2u) << "after a loss the bought units stay";
  EXPECT_EQ(s.mm->coinPrice, 800);

  // Saved before NewScene so that the second opening starts from the changed profile and the reset
  // can be seen.
  s.g.gm->SaveProfile();
  s.g.NewScene();
  s.g.gm->lastGameIsLose = false;
  s.Open();
  const UserData& r = s.g.gm->GetUserData();
  EXPECT_EQ(r.playerMoney, 200);
  EXPECT_EQ(r.wasBoughtWarrior, 0);
  ASSERT_EQ(s.mm->herosInMatch.size(), 1u);
  EXPECT_EQ(s.At(2, 2)->charName, "Hero_M_Lv1");
  EXPECT_EQ(*r.chessNames, std::vector<NullableString>{"Hero_M_Lv1"});
}

// Two heroes in one cell (a crafted profile): the first stays, each other one becomes a free buy of its
// kind, once, and the profile no longer holds it.
TEST(LevelStart, HeroesSharingACellLeaveTheFirstAndBecomeFreeBuys) {
  BoardScene s;
  s.g.gm->GetUserData().gameIndex = 3;
  s.SetHeroes({{"Hero_M_Lv2", 2, 2}, {"Hero_R_Lv1", 2, 2}, {"Hero_M_Lv1", 2, 2}, {"Hero_M_Lv1", 4, 0}});
  s.Open();
  const UserData& d = s.g.gm->GetUserData();
  ASSERT_NE(s.At(2, 2), nullptr);
  EXPECT_EQ(s.At(2, 2)->charName, "Hero_M_Lv2");
  EXPECT_EQ(s.mm->herosInMatch.size(), 2u);
  // Of the three heroes at (2, 2) the melee level 2 is listed first and stays. The archer and the
  // other warrior each add one free buy, and the hero at (4, 0) is untouched.
  EXPECT_EQ(d.numFreeWarrior, 1);
  EXPECT_EQ(d.numFreeArcher, 1);
  EXPECT_EQ(*d.chessNames, (std::vector<NullableString>{"Hero_M_Lv2", "Hero_M_Lv1"}));
  EXPECT_EQ(*d.chess_XBoard, (std::vector<int32_t>{2, 4}));
}

TEST(LevelStart, AuthoredLevelsPlaceTheTableAndSaveNothing) {
  BoardScene s;
  UserData& d = s.g.gm->GetUserData();
  d.gameIndex = 10;
  d.indexOfMonsterData = 0;
  s.Open();
  // The table starts at level 1, so level 10 is at index 9.
  const LevelData& level = boardtest::Data().levels[9];
  ASSERT_EQ(s.Monsters().size(), level.monsters.size());
  for (const MonsterData& m : level.monsters) {
    CharacterStats* u = s.At(m.xBoard, m.yBoard);
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->charName, kMonsterNameNames[static_cast<size_t>(m.monsterName)]);
    EXPECT_EQ(u->gameObject().Layer(), 9);
    // Melee monsters get 0.9 of the catalogue health, cut to a whole number; ranged ones keep the
    // full value.
    EXPECT_EQ(u->health, static_cast<int>(s.Def(u->charName).health * (u->combatType == CombatType::Melee ? 0.9f : 1.0f)));
  }
  // An authored level can be read from the table again, so neither the level number nor the
  // monster names go into the profile.
  EXPECT_EQ(d.indexOfMonsterData, 0);
  EXPECT_FALSE(d.monsterNames.has_value());
}

struct GenCase {
  int power, n;
  std::vector<int> picks;
};

// Each pick takes the table power nearest to what is left divided by the picks still to make. 1300
// over 3 asks for 433, then 450, then 500, and gets 400 each time. 700 over 15 stops after seven
// picks of 100, since nothing is left. 40000000 over 4 asks for 10000000, 8964266, 10169600 and
// 7232000.
TEST(Generator, PicksTheTablePowerNearestToAnEvenShare) {
  BoardScene s;
  s.g.gm->GetUserData().gameIndex = 3;
  s.Open();
  for (const GenCase& c : {GenCase{1300, 3, {400, 400, 400}},
                           GenCase{1000, 1, {800}},
                           GenCase{50, 1, {100}},
                           GenCase{0, 5, {}},
                           GenCase{700, 15, {100, 100, 100, 100, 100, 100, 100}},
                           GenCase{600, 2, {200, 400}},  // 300: 200 and 400 tie, the first in table order wins
                           GenCase{40000000, 4, {13107200, 6553600, 13107200, 6553600}}}) {
    // This single draw becomes the number of monsters to share the power among.
    s.draws = {c.n};
    EXPECT_EQ(s.mm->RandomSpawnMonster(c.power), c.picks) << c.power << " over " << c.n;
  }
  // With no draws left, randomRange returns its lower bound, so the size of 15 shows the smallest
  // count allowed for this power.
  s.draws = {};
  EXPECT_EQ(s.mm->RandomSpawnMonster(13107200 * 20).size(), 15u) << "at least 15 monsters past 14 x the top power";
}

struct PlaceCase {
  int power, n, placed;
  std::vector<std::tuple<int, int, const char*>> cells;
};

// Half the picks, rounded down, become melee, so a single pick is ranged. Fifteen picks give 7
// melee and 8 ranged: melee fill row 4 and two cells of row 5 from the right, ranged fill row 6
// and three cells of row 5 from the left, and the two groups meet without sharing a cell.
TEST(Generator, MeleeFillRowFourFromTheRightAndRangedRowSixFromTheLeft) {
  BoardScene s;
  s.g.gm->GetUserData().gameIndex = 3;
  s.Open();
  // 1500 over 4 picks 400, 400, 400, 200: melee take the first half, ranged the rest from the end.
  for (const PlaceCase& c : {PlaceCase{1500, 4, 4, {{4, 4, "Monster_M_Lv3"}, {3, 4, "Monster_M_Lv3"}, {0, 6, "Monster_R_Lv2"},
                                                 {1, 6, "Monster_R_Lv3"}}},
                             PlaceCase{100, 1, 1, {{0, 6, "Monster_R_Lv1"}}},
                             PlaceCase{1500, 15, 15,
                                       {{4, 4, "Monster_M_Lv1"}, {0, 4, "Monster_M_Lv1"}, {4, 5, "Monster_M_Lv1"},
                                        {3, 5, "Monster_M_Lv1"}, {0, 6, "Monster_R_Lv1"}, {4, 6, "Monster_R_Lv1"},
                                        {0, 5, "Monster_R_Lv1"}, {2, 5, "Monster_R_Lv1"}}}}) {
    // Empties the monster rows first, because Open has already placed the monsters of level 3 and
    // each case must count only its own.
    for (int x = 0; x < 5; ++x)
      for (int y = 3; y < 7; ++y) s.mm->SetPosEmty(x, y);
    s.draws = {c.n};
    s.mm->SpawnMonster(c.power);
    int placed = 0;
    for (int x = 0; x < 5; ++x)
      for (int y = 3; y < 7; ++y) placed += s.mm->GetChess(x, y) != nullptr;
    EXPECT_EQ(placed, c.placed);
    for (auto [x, y, name] : c.cells) {
      CharacterStats* u = s.At(x, y);
      ASSERT_NE(u, nullptr) << x << "," << y;
      EXPECT_EQ(u->charName, name) << x << "," << y;
    }
  }
}

// Levels past a short table, so that 11, 15 and 20 are generated.
class GeneratedLevel : public ::testing::Test {
 protected:
  // Saves the profile before opening, so that a later Retry finds the same level and heroes. Only
  // ten authored levels are kept. The draws are set before Open because generation takes them
  // while the level is being set up.
  void Start(int level, std::vector<BoardEntry> heroes, std::deque<int> draws = {}) {
    UserData& d = s.g.gm->GetUserData();
    d.gameIndex = level;
    s.SetHeroes(heroes);
    s.g.gm->SaveProfile();
    s.draws = std::move(draws);
    s.Open(10);
  }
  // Opens the same level in a new scene. Different draws may be passed to show that the stored
  // layout is used instead.
  void Retry(std::deque<int> draws = {}) {
    s.draws = std::move(draws);
    s.Reopen(10);
  }
  std::vector<std::tuple<std::string, int, int, int, int>> Snapshot() {
    std::vector<std::tuple<std::string, int, int, int, int>> out;
    for (CharacterStats* m : s.Monsters()) out.push_back({m->charName, m->xBoard, m->yBoard, m->health, m->damege});
    // Sorting makes two snapshots comparable whatever the order of spawning. The name comes first,
    // so Monster_M entries stand before Monster_R entries.
    std::sort(out.begin(), out.end());
    return out;
  }
  BoardScene s;
};

TEST_F(GeneratedLevel, HeroPowerTimesOnePointThreeIsSplitAndSavedForTheRetry) {
  Start(11, {{"Hero_M_Lv4", 2, 2}, {"Hero_R_Lv3", 1, 0}, {"Hero_R_Lv2", 3, 0}}, {3});
  // 1400 x 1.3 = 1820 over 3: 606 -> 800, 1020 / 2 = 510 -> 400, 620 -> 800.
  EXPECT_EQ(s.At(4, 4)->charName, "Monster_M_Lv4");
  // The picks are 800, 400, 800. One of three is melee and takes the first; the ranged ones read
  // from the end, so the last 800 lands at (0, 6) and the 400 at (1, 6).
  EXPECT_EQ(s.At(0, 6)->charName, "Monster_R_Lv4");
  EXPECT_EQ(s.At(1, 6)->charName, "Monster_R_Lv3");
  EXPECT_EQ(s.Monsters().size(), 3u);
  const UserData& d = s.g.gm->GetUserData();
  // Records which level the stored monsters belong to.
  EXPECT_EQ(d.indexOfMonsterData, 11);
  ASSERT_TRUE(d.monsterNames);
  EXPECT_EQ(d.monsterNames->size(), 3u);
  for (CharacterStats* m : s.Monsters()) EXPECT_EQ(m->gameObject().Layer(), 9);
  const auto first = Snapshot();

  Retry({9});  // a new draw must not change the saved layout
  EXPECT_EQ(Snapshot(), first);
}

TEST_F(GeneratedLevel, TenthLevelIsOneBossWithTheHeroesSummedHealthAndDamage) {
  Start(20, {{"Hero_M_Lv5", 2, 2}, {"Hero_R_Lv5", 2, 0}}, {3});  // draws "RedBoss"
  // The heroes' values are added first, then multiplied and cut once. Cutting per hero could give
  // a smaller total.
  const int health = static_cast<int>((s.Def("Hero_M_Lv5").health + s.Def("Hero_R_Lv5").health) * 1.3f);
  const int damege = static_cast<int>((s.Def("Hero_M_Lv5").damege + s.Def("Hero_R_Lv5").damege) * 1.3f);
  ASSERT_EQ(s.Monsters().size(), 1u);
  CharacterStats* boss = s.At(2, 5);
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->charName, "RedBoss");
  EXPECT_EQ(boss->GetMaxHealth(), health);
  EXPECT_EQ(boss->damege, damege);
  EXPECT_EQ(s.g.gm->GetUserData().bossHealth, health);
  EXPECT_EQ(s.g.gm->GetUserData().bossDamege, damege);

  // The draw now differs from the first visit, so the same RedBoss with the same values must come
  // from the profile.
  Retry({0});
  ASSERT_EQ(s.Monsters().size(), 1u);
  EXPECT_EQ(s.At(2, 5)->charName, "RedBoss");
  EXPECT_EQ(s.At(2, 5)->GetMaxHealth(), health);
  EXPECT_EQ(s.At(2, 5)->damege, damege);
}

TEST_F(GeneratedLevel, FifthLevelRetryGivesEveryMonsterTheStoredBossPower) {
  // Set before Start, which saves the profile, so that the values are still there after the retry
  // opens a new scene.
  s.g.gm->GetUserData().bossHealth = 99999;  // left from an earlier boss level
  s.g.gm->GetUserData().bossDamege = 777;
  Start(15, {{"Hero_M_Lv3", 2, 2}}, {2});  // 400 x 1.5 = 600 over 2: 300 -> 200, 400 -> 400
  const auto first = Snapshot();
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(std::get<0>(first[0]), "Monster_M_Lv2");
  EXPECT_EQ(std::get<0>(first[1]), "Monster_R_Lv3");
  EXPECT_NE(std::get<3>(first[0]), 99999) << "the first visit has no boss power";
  Retry();
  const auto again = Snapshot();
  ASSERT_EQ(again.size(), 2u);
  // On the retry the stored boss values replace the health and damage of both monsters, whatever
  // their kind.
  for (const auto& [name, x, y, health, damege] : again) {
    EXPECT_EQ(health, 99999) << name;
    EXPECT_EQ(damege, 777) << name;
  }
}

TEST_F(GeneratedLevel, PowerBeyondTheStrongestMonsterScalesItAndSurvivesTheRetry) {
  // 13107200 x 1.3 = 17039360 over 2 picks 6553600 (melee) and 13107200 (ranged), far above the strongest
  // monsters (25600): they come as Monster_M_Lv9 x 256 and Monster_R_Lv9 x 512.
  Start(11, {{"Hero_M_Lv18", 2, 2}}, {2});
  ASSERT_EQ(s.Monsters().size(), 2u);
  CharacterStats* melee = s.At(4, 4);
  CharacterStats* ranged = s.At(0, 6);
  ASSERT_TRUE(melee && ranged);
  EXPECT_EQ(melee->charName, "Monster_M_Lv9");
  EXPECT_EQ(ranged->charName, "Monster_R_Lv9");
  // The melee cut to 0.9 is rounded down before the multiplication. Multiplying first could give a
  // different whole number.
  EXPECT_EQ(melee->GetMaxHealth(), static_cast<int>(s.Def("Monster_M_Lv9").health * 0.9f) * 256);
  EXPECT_EQ(melee->damege, s.Def("Monster_M_Lv9").damege * 256);
  EXPECT_EQ(ranged->GetMaxHealth(), s.Def("Monster_R_Lv9").health * 512);
  EXPECT_EQ(ranged->damege, s.Def("Monster_R_Lv9").damege * 512);
  EXPECT_FALSE(s.g.Logged("Not character with power"));
  const auto first = Snapshot();

  Retry();
  EXPECT_EQ(Snapshot(), first);

  // A boost kept for another level is not applied.
  engine::Preferences::Of(*s.g.world).SetString(MatchManager::kBoostKey, R"({"level": 7, "units": [[0, 6, 1, 1]]})");
  Retry();
  // The boost names level 7 while level 11 is open, so the monster comes back with its plain
  // catalogue health.
  EXPECT_EQ(s.At(0, 6)->GetMaxHealth(), s.Def("Monster_R_Lv9").health);
}

// Opening level 3 reports level 2 as done and level 3 as achieved, and sets Success_Lv_3. Opening
// it again adds nothing, and level 1 has no level before it to report.
TEST(LevelStart, LevelProgressIsReportedOncePerLevelAndNeverForTheFirst) {
  BoardScene s;
  auto& analytics = GameServices::Of(*s.g.world).Use<RecordingAnalytics>();
  auto& events = analytics.events;
  s.g.gm->GetUserData().gameIndex = 3;
  s.Open();
  EXPECT_EQ(events, (std::vector<RecordingAnalytics::Event>{{"level_done_002", "Done", "2"}}));
  EXPECT_EQ(analytics.attribution, (std::vector<std::string>{"af_level_achieved_3"}));
  EXPECT_EQ(engine::Preferences::Of(*s.g.world).GetInt("Success_Lv_3"), 1);
  EXPECT_TRUE(s.g.Logged("Merge: level_done_002")) << "the log line goes with the event, when level 3 opens";
  // Cleared so that the next check sees only what the second opening writes.
  s.g.log.clear();
  s.Reopen();
  EXPECT_FALSE(s.g.Logged("level_done_"));
  EXPECT_EQ(events.size() + analytics.attribution.size(), 2u);
  s.g.gm->GetUserData().gameIndex = 1;
  s.Reopen();
  EXPECT_EQ(events.size() + analytics.attribution.size(), 2u);
}

TEST(LevelStart, MatchEndsOnceWhenTheLastMonsterDies) {
  BoardScene s;
  s.g.gm->GetUserData().gameIndex = 1;
  s.Open();
  int ends = 0;
  auto sub = MatchManager::OnMatchEnd(*s.g.world).Subscribe([&] { ++ends; });
  ASSERT_EQ(s.Monsters().size(), 1u);
  CharacterStats* monster = s.Monsters()[0];
  // Deals exactly the remaining health, so the last monster dies from one hit and the match ends
  // within this call.
  monster->TakeDamege(monster->health);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(s.g.Logged("level_done_")) << "a win sends nothing; the next level's start does";
  EXPECT_TRUE(s.g.gm->playerIsWinner);
  EXPECT_EQ(s.g.gm->GameIndex(), 2);
  // The damage counted is the reduced health the melee monster really had, while the total uses
  // the full catalogue health.
  EXPECT_EQ(s.mm->damegeToMonster, static_cast<int>(s.Def("Monster_M_Lv1").health * 0.9f));
  EXPECT_EQ(s.mm->totalHealthMonster, s.Def("Monster_M_Lv1").health);
  // A hero's death after the win must neither raise a second end nor change the level already
  // moved on to 2.
  s.mm->herosInMatch[0]->TakeDamege(100000);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(s.g.gm->GameIndex(), 2);
}

}  // namespace
