// The road content file: the shipped one loads, and each kind of mistake is reported with the file, the
// road and item, and the field.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <fstream>
#include <unistd.h>

#include "game/run/RoadLayout.h"

namespace {

// An empty error means the content has to load. Otherwise error is the expected message without
// the file name, which the test puts in front.
struct Case {
  std::string content;
  const char* error;
};

class RoadData : public ::testing::TestWithParam<Case> {};

// The failing cases built from this text each change one fragment of it, so spacing and
// punctuation here have to match the fragments they search for.
const char* kGood = R"({"roads": [{"name": "Road_A", "checkpoints": [0.4], "items": [
    {"kind": "ball", "at": 0.1, "x": 1},
    {"kind": "gate", "at": 0.5, "x": 4.5, "amount": 3, "units": ["Hero_M_Lv1"]}]}]})";

// Replaces the first match only. A fragment that does not occur makes replace throw
// std::out_of_range, so a mistyped case fails instead of testing the unchanged text.
std::string With(const std::string& from, const std::string& to) {
  std::string s = kGood;
  return s.replace(s.find(from), from.size(), to);
}

TEST_P(RoadData, ErrorNamesFileEntryAndField) {
  // The process id keeps test processes running side by side from overwriting each other's file.
  const auto path = std::filesystem::temp_directory_path() / ("roads_" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // LoadFile opens the path.
  std::ofstream(path) << GetParam().content;
  std::string error;
  auto roads = RoadLayout::LoadFile(path.string(), {"Hero_M_Lv1", "Hero_R_Lv1"}, error);
  std::filesystem::remove(path);
  if (!GetParam().error[0]) {
    ASSERT_TRUE(roads) << error;
    EXPECT_EQ(roads->at("Road_A").items.size(), 2u);
    return;
  }
  EXPECT_FALSE(roads);
  EXPECT_EQ(error, std::string(path.filename().string()) + ": " + GetParam().error);
}

// Roads and items are counted from 0 in the messages, so item 1 is the gate. A checkpoint at
// exactly 1 is refused as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoadData,
    ::testing::Values(
        Case{kGood, ""},
        Case{R"({"roads": []})", R"(field "roads": must be a non-empty list)"},
        Case{With(R"("kind": "ball")", R"("kind": "boulder")"),
             R"(road 0 "Road_A", item 0: field "kind": "boulder" is not one of ball, coin, key, gate, axe, hammer, rail, rotator, column, saw, spinner, wave)"},
        Case{With(R"("at": 0.1)", R"("at": 1.5)"), R"(road 0 "Road_A", item 0: field "at": must be a number from 0 to 1)"},
        Case{With(R"("checkpoints": [0.4])", R"("checkpoints": [1])"),
             R"(road 0 "Road_A": field "checkpoints": must be a list of fractions from 0 to 1)"},
        Case{With(R"(["Hero_M_Lv1"])", R"(["Hero_Z"])"),
             R"(road 0 "Road_A", item 1: field "units": "Hero_Z" is not a unit of the catalogue)"},
        Case{With(R"("amount": 3, )", ""), R"(road 0 "Road_A", item 1: field "amount": is missing)"}));

// Takes the largest single cage amount on each road and requires more than half of that road's
// balls: with 11 balls a cage of 6 passes, with 12 it does not. Collecting the kinds over all
// roads also catches an item kind that no road uses.
TEST(RoadDataShipped, EveryRoadOfTheMapsHasContentWithACageNeedingMostOfItsBalls) {
  std::string error;
  auto roads = RoadLayout::LoadFile(std::string(MR_DATA_DIR) + "/roads.json", {}, error);
  ASSERT_TRUE(roads) << error;
  EXPECT_EQ(roads->size(), 7u);
  std::set<RoadItemKind> kinds;
  for (const auto& [name, road] : *roads) {
    int balls = 0, most = 0;
    for (const RoadItem& it : road.items) {
      kinds.insert(it.kind);
      if (it.kind == RoadItemKind::Ball) ++balls;
      if (it.kind == RoadItemKind::Gate) most = std::max(most, it.amount);
    }
    EXPECT_GT(most * 2, balls) << name;
    EXPECT_FALSE(road.checkpoints.empty()) << name;
  }
  EXPECT_EQ(kinds.size(), RoadLayout::KindNames().size()) << "every kind is used somewhere";
}

}  // namespace
