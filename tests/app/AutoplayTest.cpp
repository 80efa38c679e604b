// The player bot, its balance runs and recorded plays, driven through the game's executable.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/GlRequired.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::vector<json> JsonLines(const fs::path& p) {
  std::vector<json> rows;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) rows.push_back(json::parse(line));
  return rows;
}

// A bot's level takes 30 to 50 s of game time: a bound of a few times that ends a stuck bot in a moment
// (headless, game time runs hundreds of times faster than the clock) instead of at the test's timeout.
std::string LevelsBound(int levels) { return std::to_string(120 * levels); }

class Autoplay : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(MR_APP_SCRATCH) /
           (std::string("autoplay_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(root);
  }

  struct Outcome {
    int code = -1;
    std::string log;
  };
  Outcome Run(const std::vector<std::string>& args) {
    std::string cmd = std::string("'") + MR_APP + "'";
    for (const auto& a : args) cmd += " '" + a + "'";
    cmd += " </dev/null >'" + (root / "log").string() + "' 2>&1";
    const int status = std::system(cmd.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadAll(root / "log")};
  }
  std::string Dir(const std::string& name) { return (root / name).string(); }

  fs::path root;
};

// Eleven levels, so the chest screen the keys open after the tenth is played through as well.
TEST_F(Autoplay, TheBotFinishesTheFirstElevenLevelsOfAFreshProfile) {
  const std::string stats = Dir("stats.jsonl");
  Outcome r = Run({"--headless", "--autoplay", "--levels", "11", "--seed", "11", "--data-dir", Dir("user"),
                   "--stats", stats, "--seconds", LevelsBound(11), "--log-level", "debug"});
  ASSERT_EQ(r.code, 0) << r.log;
  EXPECT_NE(r.log.find("Autoplay: ChestClaimBtn"), std::string::npos) << r.log;
  const std::vector<json> rows = JsonLines(stats);
  ASSERT_EQ(rows.size(), 11u) << r.log;
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(rows[i]["level"], static_cast<int>(i) + 1);
    EXPECT_EQ(rows[i]["result"], "won");
    EXPECT_GT(rows[i]["hero_power"].get<int>(), 0);
    EXPECT_GT(rows[i]["monster_power"].get<int>(), 0);
    EXPECT_GT(rows[i]["reward"].get<double>(), 0);
    EXPECT_GE(rows[i]["coins_after"].get<double>(), 0);
    // Each level starts with what the one before ended with.
    if (i > 0) {
      EXPECT_EQ(rows[i]["coins_before"], rows[i - 1]["coins_after"]);
    }
  }
  // It bought, merged and fought its way there, and the profile says so.
  int bought = 0, merged = 0;
  for (const json& row : rows) bought += row["bought"].get<int>(), merged += row["merged"].get<int>();
  EXPECT_GT(bought, 5);
  EXPECT_GT(merged, 5);
  Outcome dump = Run({"profile", "dump", Dir("user") + "/player.quillon"});
  ASSERT_EQ(dump.code, 0) << dump.log;
  EXPECT_EQ(json::parse(dump.log.substr(dump.log.find('{')))["gameIndex"], 12) << dump.log;
}

// The bot takes the daily reward on a fresh profile's second level (the first one's board is the
// tutorial's); the claim is in the file, so the next launch finds neither the daily nor the weekly (which
// shares its clock) due again.
TEST_F(Autoplay, TheDailyRewardIsClaimedOnceAndStaysClaimedAcrossALaunch) {
  auto profile = [&] {
    Outcome dump = Run({"profile", "dump", Dir("user") + "/player.quillon"});
    EXPECT_EQ(dump.code, 0) << dump.log;
    return json::parse(dump.log.substr(dump.log.find('{')));
  };
  auto play = [&](int levels) {
    return Run({"--headless", "--autoplay", "--levels", std::to_string(levels), "--seed", "3", "--data-dir",
                Dir("user"), "--log-level", "debug", "--seconds", LevelsBound(levels)});
  };
  Outcome first = play(2);
  ASSERT_EQ(first.code, 0) << first.log;
  ASSERT_NE(first.log.find("Autoplay: DailyClaimBtn"), std::string::npos) << first.log;
  const json claimed = profile();
  EXPECT_EQ(claimed["lastDay"], 0) << first.log;
  Outcome second = play(1);
  ASSERT_EQ(second.code, 0) << second.log;
  EXPECT_EQ(second.log.find("Autoplay: DailyRewardBtn"), std::string::npos) << second.log;
  EXPECT_EQ(second.log.find("Autoplay: RewardWeekBtn"), std::string::npos) << second.log;
  const json after = profile();
  EXPECT_EQ(after["lastDay"], 0);
  EXPECT_EQ(after["lastRewardWeekTime"], claimed["lastRewardWeekTime"]);
}

// When every ad fails the bot's doubled claims are refused: it takes the plain ones instead, and its
// stats count only what was paid (the daily card and the wheel's plain claim on level 2, the first board
// after the tutorial's; not the ad-only hero preview).
TEST_F(Autoplay, RefusedClaimsFallBackToThePlainOnesAndAreNotCounted) {
  const std::string stats = Dir("stats.jsonl");
  Outcome r = Run({"--headless", "--autoplay", "--levels", "2", "--seed", "3", "--ads", "fail", "--data-dir",
                   Dir("user"), "--stats", stats, "--seconds", LevelsBound(2), "--log-level", "debug"});
  ASSERT_EQ(r.code, 0) << r.log;
  const std::vector<json> rows = JsonLines(stats);
  ASSERT_EQ(rows.size(), 2u) << r.log;
  for (const json& row : rows) {
    SCOPED_TRACE(row.dump());
    EXPECT_FALSE(row["doubled"].get<bool>());
    EXPECT_GT(row["reward"].get<double>(), 0);
  }
  EXPECT_EQ(rows[0]["activities"], 0);
  EXPECT_EQ(rows[1]["activities"], 2);
  EXPECT_NE(r.log.find("Autoplay: SpinClaimBtn"), std::string::npos) << r.log;
}

// A recorded play, from a profile that has played before, replays headless to the same profile byte for
// byte, whether it was recorded headless or with frames drawn (the drawn one is cut short by time:
// drawing is slow, and the run and the board it reaches are what differ between backends).
TEST_F(Autoplay, ARecordedPlayReplaysToTheSameProfile) {
  struct Case {
    const char* backend;
    std::vector<std::string> length;
    const char* replayed;
  };
  for (const Case& c : std::vector<Case>{{"--headless", {"--levels", "2", "--seconds", LevelsBound(2)}, "Level 3 won"},
                                         {"--offscreen", {"--seconds", "24", "--window", "108x192"}, "Replayed"}}) {
    const std::string backend = c.backend;
    SCOPED_TRACE(backend);
    fs::remove_all(root / "user");
    fs::remove_all(root / "again");
    ASSERT_EQ(Run({"--headless", "--autoplay", "--levels", "1", "--seed", "5", "--data-dir", Dir("user"), "--seconds",
                   LevelsBound(1)})
                  .code,
              0);
    const std::string rec = Dir("play.rec");
    std::vector<std::string> args = {backend, "--autoplay", "--seed", "6", "--data-dir", Dir("user"), "--record", rec};
    args.insert(args.end(), c.length.begin(), c.length.end());
    Outcome r = Run(args);
    if (r.code != 0 && backend == "--offscreen" && r.log.find("Cannot start") != std::string::npos)
      MR_NO_GL("no GL for the offscreen recording: " + r.log);
    ASSERT_EQ(r.code, 0) << r.log;
    Outcome again = Run({"--headless", "--replay", rec, "--data-dir", Dir("again")});
    ASSERT_EQ(again.code, 0) << again.log;
    const std::string a = ReadAll(root / "user" / "player.quillon"), b = ReadAll(root / "again" / "player.quillon");
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == b) << "the replayed profile differs\n" << again.log;
    EXPECT_NE(again.log.find(c.replayed), std::string::npos) << again.log;
    // Over the profile it made, a replay refuses to play.
    Outcome over = Run({"--headless", "--replay", rec, "--data-dir", Dir("again")});
    EXPECT_EQ(over.code, 2);
    EXPECT_NE(over.log.find("holds the game's files already (player.quillon"), std::string::npos) << over.log;
  }
}

TEST_F(Autoplay, AReplayRefusesWhatIsNotAWholeRecording) {
  ASSERT_EQ(Run({"--headless", "--autoplay", "--levels", "1", "--seed", "2", "--data-dir", Dir("user"), "--record",
                 Dir("good.rec"), "--seconds", LevelsBound(1)})
                .code,
            0);
  std::string good = ReadAll(root / "good.rec");
  const std::string header = good.substr(0, good.find('\n') + 1);
  auto with = [&header](const char* key, const json& value) {
    json h = json::parse(header);
    h[key] = value;
    return h.dump() + "\n";
  };
  const std::string end = "{\"frames\":10}\n";
  struct Case {
    const char* name;
    std::string content;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{
           {"event of texts", header + "[3,0.0166,[[\"a\",\"b\",1,0,1,1]]]\n" + end, "line 2: a bad event"},
           {"event with a huge id", header + "[3,0.0166,[[0,4294967296,1,0,1,1]]]\n" + end, "line 2: a bad event"},
           {"event with a position of 1e300", header + "[3,0.0166,[[0,1,1,0,1e300,1]]]\n" + end, "line 2: a bad event"},
           {"endless", header + "{\"frames\":1000000000000000}\n", "line 2: a bad frame count"},
           {"negative count", header + "{\"frames\":-5}\n", "line 2: a bad frame count"},
           {"clock far ahead", with("clock_start", 1e300) + end, "bad header: clock_start"},
           {"clock far back", with("clock_start", -1e300) + end, "bad header: clock_start"},
           {"seed of text", with("seed", "five") + end, "bad header: seed"},
           {"args of numbers", with("args", json::array({1, 2})) + end, "bad header: args"},
           {"version of text", with("version", "1") + end, "bad header: version"},
           {"huge width", with("width", 1e12) + end, "bad header: width"},
           {"files of numbers", with("files", json{{"prefs.json", 7}}) + end, "bad starting file prefs.json"},
           {"empty", "", "is empty"},
           {"not json", "hello\n", "is not a recording"},
           {"cut short", header + "[3,0.0166,[]]\n", "ends before its last line"},
           {"bad event", header + "[3,0.0166,[[0,1,9,0,1,1]]]\n{\"frames\":10}\n", "line 2: a bad event"},
           {"frames backwards", header + "[5,0.0166,[]]\n[4,0.0166,[]]\n{\"frames\":10}\n", "line 3: frames out of order"},
           {"bad time step", header + "[5,-1,[]]\n{\"frames\":10}\n", "a bad time step"},
       }) {
    SCOPED_TRACE(c.name);
    std::ofstream(root / "bad.rec", std::ios::trunc) << c.content;
    Outcome r = Run({"--headless", "--replay", Dir("bad.rec"), "--data-dir", Dir(std::string("r") + c.name)});
    EXPECT_EQ(r.code, 2) << r.log;
    EXPECT_NE(r.log.find(c.says), std::string::npos) << r.log;
  }
  Outcome r = Run({"--headless", "--replay", Dir("missing.rec")});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.log.find("cannot be read"), std::string::npos) << r.log;
  // A folder with only a backup in it is a player's too: the backup stays as it was.
  fs::create_directories(root / "backup");
  fs::copy_file(root / "user" / "player.quillon", root / "backup" / "player.quillon.bak");
  const std::string backup = ReadAll(root / "backup" / "player.quillon.bak");
  r = Run({"--headless", "--replay", Dir("good.rec"), "--data-dir", Dir("backup")});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.log.find("holds the game's files already (player.quillon.bak)"), std::string::npos) << r.log;
  EXPECT_EQ(ReadAll(root / "backup" / "player.quillon.bak"), backup);
  EXPECT_FALSE(fs::exists(root / "backup" / "player.quillon"));
}

TEST_F(Autoplay, BalanceWritesARowPerLevelAndSeedAndAPageThatCarriesThem) {
  Outcome r = Run({"balance", "--levels", "3", "--seeds", "2", "--jobs", "2", "--first-seed", "4", "--out", Dir("out")});
  ASSERT_EQ(r.code, 0) << r.log;
  const json report = json::parse(ReadAll(root / "out" / "balance.json"));
  ASSERT_EQ(report["rows"].size(), 6u);
  EXPECT_NE(r.log.find("6 levels, "), std::string::npos) << r.log;
  EXPECT_NE(r.log.find(" on 2 workers: "), std::string::npos) << r.log;
  std::set<std::pair<uint64_t, int>> seen;
  for (const json& row : report["rows"]) {
    for (const char* field : {"seed", "level", "result", "battle_seconds", "reward", "coins_before", "coins_after",
                              "hero_power", "monster_power", "pets_freed", "run_deaths", "ads_watched", "level_seconds"})
      EXPECT_TRUE(row.contains(field)) << field << " in " << row.dump();
    EXPECT_GT(row.value("level_seconds", 0.0), row.value("battle_seconds", 0.0)) << row.dump();
    EXPECT_GT(row.value("battle_seconds", 0.0), 1.0) << "every level ends in a battle: " << row.dump();
    seen.insert({row["seed"].get<uint64_t>(), row["level"].get<int>()});
  }
  EXPECT_EQ(seen, (std::set<std::pair<uint64_t, int>>{{4, 1}, {4, 2}, {4, 3}, {5, 1}, {5, 2}, {5, 3}}));
  // No browser here: the page must stand alone (no address to fetch) and carry the rows it charts.
  const std::string page = ReadAll(root / "out" / "balance.html");
  EXPECT_EQ(page.find("http://"), page.find("http://www.w3.org/2000/svg"));
  EXPECT_EQ(page.find("https://"), std::string::npos);
  EXPECT_EQ(page.find("<script src"), std::string::npos);
  size_t charts = 0;
  for (size_t at = 0; (at = page.find("<svg", at)) != std::string::npos; ++at) ++charts;
  EXPECT_EQ(charts, 4u);
  for (const char* title : {"Win rate per level", "Coins at the level", "Hero power against monster power", "Battle length"})
    EXPECT_NE(page.find(title), std::string::npos) << title;
  // The legends sit on a row of their own under the titles (whose baseline is at 22).
  const std::regex legendKey(R"re(<rect x="[0-9.]+" y="([0-9.]+)" width="14" height="4")re");
  int keys = 0;
  for (auto it = std::sregex_iterator(page.begin(), page.end(), legendKey); it != std::sregex_iterator(); ++it, ++keys)
    EXPECT_GT(std::stod((*it)[1]), 30.0) << it->str();
  EXPECT_EQ(keys, 9);
  const std::string open = "<script type=\"application/json\" id=\"balance-data\">";
  const size_t from = page.find(open);
  ASSERT_NE(from, std::string::npos);
  const size_t to = page.find("</script>", from);
  EXPECT_EQ(json::parse(page.substr(from + open.size(), to - from - open.size())), report);
  // The workers' folders go once every seed has played in full.
  EXPECT_FALSE(fs::exists(root / "out" / "work"));
}

}  // namespace
