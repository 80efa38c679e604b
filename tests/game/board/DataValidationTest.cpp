/*
 * Checks that the loaders for units, levels and maps reject bad data with a message that names the
 * file, the entry and the field. The cases start from a small text for one of the three files and
 * spoil one detail of it, or replace the text altogether. The parameterised test writes the result
 * into the test's directory, passes it to the matching loader and compares the error. A separate
 * test covers a path that does not exist.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"
#include "game/board/MapHolder.h"
#include "tests/game/combat/GameWorld.h"

namespace {

// One well-formed unit entry that the cases below alter. It does not make a full catalogue: used
// unchanged it still fails, because no unit is named Hero_R_Lv1.
const char* kUnit =
    R"({"name": "Hero_M_Lv1", "side": "Hero", "combat": "Melee", "enemy": "Default", "level": 1, "health": 130,
        "damege": 13, "power": 100, "attackRate": 1.0, "attackRange": 3.0, "model": "Knight",
        "palette": ["#112233", "#445566", "#778899"], "attack": "Melee", "hit": "Hit_Slash", "avatar": "A"})";

// Changes the first match only. A pattern that is not found fails the test, so a case cannot pass
// its base text on unaltered after that text has been edited.
std::string Replace(std::string s, const std::string& from, const std::string& to) {
  auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return at == std::string::npos ? s : s.replace(at, from.size(), to);
}

struct Case {
  // Names the file to write and also selects the loader, so it must be one of the three names the
  // test compares with.
  const char* file;
  std::string content;
  // The expected message without the path in brackets that follows it, because the directory is
  // known only at run time.
  const char* error;
};

class DataValidation : public ::testing::TestWithParam<Case> {};

TEST_P(DataValidation, ErrorNamesFileEntryAndField) {
  const Case& c = GetParam();
  gametest::GameWorld g;
  const std::string path = (g.dir / c.file).string();
  // The stream is a temporary, so it is closed at the end of this statement and the content is on
  // disk before a loader opens the file.
  std::ofstream(path) << c.content;
  std::string error;
  // Starts as true so that a file name matching no loader fails the check below instead of passing
  // as a rejected file.
  bool loaded = true;
  if (std::string(c.file) == "units.json") loaded = ChessCreater::LoadCatalogue(path, error).has_value();
  if (std::string(c.file) == "levels.json") loaded = LevelManager::LoadLevels(path, error).has_value();
  if (std::string(c.file) == "maps.json") loaded = MapHolder::LoadFile(path, error).has_value();
  EXPECT_FALSE(loaded);
  // Cuts the message at the bracket that opens the path. If the path is absent, find returns npos,
  // substr keeps the whole message and the full text is compared.
  EXPECT_EQ(error.substr(0, error.find(" (" + path)), c.error);
}

// A table of one level with one monster at (2, 4). The cases change its key, row or name, or add a
// second monster in the same cell.
const std::string kLevel = R"({"levels": [{"key": "1", "percent": 0.1, "monsters": [{"monster": "Monster_M_Lv1", "x": 2, "y": 4}]}]})";
// One map and one straight road of two points. The road cases swap the whole points list, so the
// text they search for must match this one exactly.
const std::string kMaps =
    R"({"maps": [{"name": "Meadow", "color": "#8FD3F5", "icon": "I", "ground": "#6DBE4B", "accent": "#F5E15A",
        "masterPosition": [0, 0, -18], "runMaterial": ""}],
        "roads": [{"name": "R", "width": 12, "points": [[0, 0, -600], [0, 0, -40]], "goal": [0, 0, -18]}]})";

INSTANTIATE_TEST_SUITE_P(
    Files, DataValidation,
    ::testing::Values(
        Case{"units.json", "{ not json", "units.json: syntax error at line 1, column 4: syntax error while parsing object "
                                         "key - invalid literal; last read: '{ no'; expected string literal"},
        Case{"levels.json", "{\n  \"levels\": [\n    {\"key\" \"1\"}", "levels.json: syntax error at line 3, column 14: "
             "syntax error while parsing object separator - unexpected string literal; expected ':'"},
        Case{"maps.json", " \n", "maps.json: is empty"},
        Case{"units.json", "[1]", "units.json: not a JSON object"},
        Case{"units.json", R"({"units": []})", "units.json: field \"units\": must be a non-empty list"},
        Case{"units.json", std::string(R"({"units": [)") + Replace(kUnit, "\"health\": 130", "\"health\": \"lots\"") + "]}",
             "units.json: entry 0 \"Hero_M_Lv1\": field \"health\": must be a whole number from 1 to 2147483647"},
        Case{"units.json", std::string(R"({"units": [)") + Replace(kUnit, "\"side\": \"Hero\", ", "") + "]}",
             "units.json: entry 0 \"Hero_M_Lv1\": field \"side\": is missing"},
        Case{"units.json", std::string(R"({"units": [)") + Replace(kUnit, "\"Knight\"", "\"Imp\"") + "]}",
             "units.json: entry 0 \"Hero_M_Lv1\": field \"model\": \"Imp\" is not one of None, Knight, Samurai, Viking, "
             "Paladin, Gladiator, Ninja, Spartan, Berserker, Titan"},
        Case{"units.json", std::string(R"({"units": [)") + Replace(kUnit, "\"#778899\"", "\"blue\"") + "]}",
             "units.json: entry 0 \"Hero_M_Lv1\": field \"palette\": must list three HTML colours (body, trim, accent)"},
        Case{"units.json", std::string(R"({"units": [)") + Replace(kUnit, "\"attack\": \"Melee\"", "\"attack\": \"Laser\"") + "]}",
             "units.json: entry 0 \"Hero_M_Lv1\": field \"attack\": a melee unit strikes with \"Melee\""},
        Case{"units.json", std::string(R"({"units": [)") + kUnit + "," + kUnit + "]}",
             "units.json: entry 1 \"Hero_M_Lv1\": field \"name\": \"Hero_M_Lv1\" is already used by entry 0"},
        Case{"units.json", std::string(R"({"units": [)") + Replace(kUnit, "\"level\": 1", "\"level\": 2") + "]}",
             "units.json: line Hero Melee: field \"level\": level 1 is missing"},
        Case{"units.json", std::string(R"({"units": [)") + kUnit + "]}",
             "units.json: entry \"Hero_R_Lv1\": field \"name\": no unit has this name"},
        Case{"levels.json", Replace(kLevel, "\"key\": \"1\"", "\"key\": \"2\""),
             "levels.json: level 1: field \"key\": must be \"1\" (levels are listed in order)"},
        Case{"levels.json", Replace(kLevel, "\"y\": 4", "\"y\": 2"),
             "levels.json: level 1 monster 0: field \"y\": must be a whole number from 3 to 6"},
        Case{"levels.json", Replace(kLevel, "Monster_M_Lv1", "Monster_M_Lv10"),
             "levels.json: level 1 monster 0: field \"monster\": \"Monster_M_Lv10\" is not one of Monster_M_Lv1, "
             "Monster_M_Lv2, Monster_M_Lv3, Monster_M_Lv4, Monster_M_Lv5, Monster_R_Lv1, Monster_R_Lv2, Monster_R_Lv3, "
             "Monster_R_Lv4, Monster_R_Lv5, Monster_M_Lv6, Monster_M_Lv7, Monster_R_Lv6, Monster_R_Lv7, Monster_M_Lv8, "
             "Monster_M_Lv9, Monster_R_Lv8, Monster_R_Lv9, BlueBoss, HuggyBoss, KissyBoss, RedBoss, WhittyBoss, "
             "WhittyBoyBoss, HuggyMarucoBoss, RedBossLV2, WhittyBossLV2"},
        Case{"levels.json",
             Replace(kLevel, R"("y": 4}])", R"("y": 4}, {"monster": "Monster_R_Lv1", "x": 2, "y": 4}])"),
             "levels.json: level 1 monster 1: field \"x\": cell (2, 4) is already taken"},
        Case{"maps.json", Replace(kMaps, "#8FD3F5", "sky"),
             "maps.json: map 0 \"Meadow\": field \"color\": \"sky\" is not an HTML colour (#RRGGBB)"},
        Case{"maps.json", Replace(kMaps, "[[0, 0, -600], [0, 0, -40]]", "[[0, 0, -600], [0, -40]]"),
             "maps.json: road 0 \"R\": field \"points\": point 1 must be [x, y, z] within 100000 of the origin"},
        Case{"maps.json", Replace(kMaps, "[[0, 0, -600], [0, 0, -40]]", "[[0, 0, -600], [0, 1e308, -40]]"),
             "maps.json: road 0 \"R\": field \"points\": point 1 must be [x, y, z] within 100000 of the origin"},
        Case{"maps.json", Replace(kMaps, "[[0, 0, -600], [0, 0, -40]]", "[[3e38, 0, -600], [0, 0, -40]]"),
             "maps.json: road 0 \"R\": field \"points\": point 0 must be [x, y, z] within 100000 of the origin"},
        Case{"maps.json", Replace(kMaps, "[[0, 0, -600], [0, 0, -40]]", "[[0, 0, -600], [0, 0, -600], [0, 0, -40]]"),
             "maps.json: road 0 \"R\": field \"points\": point 1 must lie at least 1 from the point before"},
        Case{"maps.json", Replace(kMaps, "\"masterPosition\": [0, 0, -18]", "\"masterPosition\": [0, 0, 1e300]"),
             "maps.json: map 0 \"Meadow\": field \"masterPosition\": must be a point [x, y, z] within 100000 of the origin"},
        Case{"maps.json", Replace(kMaps, "\"masterPosition\": [0, 0, -18], ", ""),
             "maps.json: map 0 \"Meadow\": field \"masterPosition\": is missing"}));

// Here the whole message is compared, path included, since the path is fixed.
TEST(DataFiles, AMissingFileIsNamed) {
  std::string error;
  EXPECT_FALSE(LevelManager::LoadLevels("/nonexistent/levels.json", error));
  EXPECT_EQ(error, "levels.json: is missing (/nonexistent/levels.json)");
}

}  // namespace
