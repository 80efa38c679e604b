#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Outcome {
  int code = -1;
  std::string out, err;
};

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string ReadText(const fs::path& p) {
  std::ifstream in(p);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A scratch folder with the game's executable linked in, so tests may give it its own authored data.
class AppRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::path(MR_APP_SCRATCH) / (::testing::UnitTest::GetInstance()->current_test_info()->name() +
                                       std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "user");
    exe = MR_APP;
  }
  void TearDown() override { fs::remove_all(root); }

  // Installs the executable with a copy of the authored data where it looks for it (../share/merge-rescue),
  // returning the copy to edit.
  fs::path OwnData() {
    fs::create_directories(root / "games");
    exe = root / "games" / "merge-rescue";
    std::error_code ec;
    fs::create_hard_link(MR_APP, exe, ec);
    if (ec) fs::copy_file(MR_APP, exe);
    fs::create_directories(root / "share");
    fs::copy(MR_SOURCE_DATA, root / "share" / "merge-rescue", fs::copy_options::recursive);
    return root / "share" / "merge-rescue";
  }

  Outcome Start(const std::vector<std::string>& args) {
    // Bounded, so a start that hangs fails here instead of at ctest's limit.
    std::string cmd = "timeout -k 5 120 " + Quote(exe.string());
    for (const auto& a : args) cmd += " " + Quote(a);
    cmd += " </dev/null >" + Quote((root / "out").string()) + " 2>" + Quote((root / "err").string());
    Outcome r;
    const int status = std::system(cmd.c_str());
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadText(root / "out");
    r.err = ReadText(root / "err");
    return r;
  }

  fs::path root, exe;
};

TEST_F(AppRun, BadValuesAreRefusedWithExitTwoAndAMessage) {
  const std::string user = (root / "user").string();
  const std::string shot = (root / "shot.png").string();
  const std::string fifo = (root / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  for (const Case& c : std::vector<Case>{
           {{"--seconds", "nan"}, "finite"},
           {{"--seconds", "inf"}, "finite"},
           {{"--frames", "nan"}, "frames"},
           {{"--at", "nan", "--screenshot", shot}, "finite"},
           {{"--fight-at", "-inf"}, "finite"},
           {{"--seconds", "0"}, "above 0"},
           {{"--at", "2"}, "--screenshot"},
           {{"--screenshot", shot, "--at", "5", "--seconds", "2"}, "after the run ends"},
           {{"--data-dir", ""}, "--data-dir"},
           {{"--screenshot", (root / "no" / "such" / "folder" / "s.png").string()}, "cannot be written"},
           {{"--screenshot", user}, "is a folder"},
           {{"--screenshot", fifo}, "not a regular file"},
           {{"--record", fifo}, "not a regular file"},
           {{"--press", "PauseBtn"}, "NAME@SECONDS"},
           {{"--press", "PauseBtn@inf"}, "NAME@SECONDS"},
           {{"--press", "@3"}, "NAME@SECONDS"},
           {{"--crash-at", "-1"}, "at least 0"},
           {{"--now", "+027-01-01T10:00:00"}, "YYYY-MM-DDTHH:MM:SS"},
           {{"--quality", "medium"}, "--quality"},
           {{"--steps-per-frame", "0"}, "--steps-per-frame"},
           {{"--pixel-ratio", "0.1"}, "--pixel-ratio"},
       }) {
    std::vector<std::string> args = {"--headless", "--frames", "2", "--data-dir", user};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome r = Start(args);
    EXPECT_EQ(r.code, 2) << c.args[0] << " " << c.args[1] << "\n" << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args[0] << " " << c.args[1] << "\n" << r.err;
  }
  EXPECT_FALSE(fs::exists(shot));
}

TEST_F(AppRun, AShortRunEndsAndHelpListsTheCommands) {
  Outcome r = Start({"--headless", "--seconds", "0.5", "--data-dir", (root / "user").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  Outcome help = Start({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("profile dump FILE"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("profile write JSON FILE"), std::string::npos);
  EXPECT_NE(help.out.find("--seconds S"), std::string::npos);
  EXPECT_EQ(help.out.find("FLOAT"), std::string::npos) << "plain types, no parser names";
}

// Named presses reach the buttons in a headless run; a resume pressed while the game is paused still
// comes, and the run ends.
TEST_F(AppRun, PressesReachTheButtonsEvenWhileThePauseHoldsGameTime) {
  // The battle's buttons show once the run (about 18 s on the first road) has reached the board.
  Outcome r = Start({"--headless", "--seconds", "28", "--data-dir", (root / "user").string(), "--fight-at", "0.5",
                     "--press", "SpeedBtn@22", "--press", "PauseBtn@23", "--press", "ResumeBtn@23.5"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = r.out + r.err;
  for (const char* name : {"Pressed SpeedBtn", "Pressed PauseBtn", "Pressed ResumeBtn"})
    EXPECT_NE(log.find(name), std::string::npos) << name << "\n" << log;
}

// --crash-at steers the pilot into an obstacle: the master dies and the run's lose screen offers its
// buttons; a crash asked for while the master lies dead waits for the next run.
TEST_F(AppRun, ACrashOpensTheRunLoseScreen) {
  Outcome r = Start({"--headless", "--seconds", "14", "--data-dir", (root / "user").string(), "--fight-at", "1",
                     "--crash-at", "2", "--crash-at", "2.5", "--press", "TryAgainBtn@7"});
  EXPECT_EQ(r.code, 0) << r.err;
  const std::string log = r.out + r.err;
  auto count = [&log](const std::string& what) {
    int n = 0;
    for (size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
    return n;
  };
  EXPECT_EQ(count("the master fell"), 2) << log;  // the second one on the level started again
  EXPECT_EQ(count("Pressed TryAgainBtn"), 1) << log;
}

// Where frames are drawn the pilot also answers the first start's privacy panel, so a fresh profile
// reaches the crash instead of waiting on a tap.
TEST_F(AppRun, APilotOnAFreshProfileGetsPastThePrivacyPanelWhereFramesAreDrawn) {
  Outcome r = Start({"--offscreen", "--window", "108x192", "--seconds", "8", "--data-dir", (root / "fresh").string(),
                     "--crash-at", "3"});
  if (r.code != 0 && r.err.find("Cannot start") != std::string::npos) GTEST_SKIP() << "no GL here";
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE((r.out + r.err).find("the master fell"), std::string::npos) << r.out << r.err;
}

// --steps-per-frame draws only some steps, yet the play and the picture at the screenshot's game time are
// the ones of a frame drawn every step; headless takes it too.
TEST_F(AppRun, SteppingSeveralFramesPerDrawnOneKeepsThePlayAndTheScreenshot) {
  auto shoot = [&](const std::string& steps) {
    const fs::path user = root / ("s" + steps), shot = root / ("board-" + steps + ".png");
    fs::create_directories(user);
    Outcome r = Start({"--offscreen", "--window", "108x192", "--seed", "7", "--fight-at", "0.5", "--data-dir",
                       user.string(), "--screenshot", shot.string(), "--at", "23.3", "--steps-per-frame", steps});
    return std::make_pair(r, ReadText(shot));
  };
  auto [one, every] = shoot("1");
  if (one.code != 0 && one.err.find("Cannot start") != std::string::npos) GTEST_SKIP() << "no GL here";
  ASSERT_EQ(one.code, 0) << one.err;
  auto [many, some] = shoot("13");
  EXPECT_EQ(many.code, 0) << many.err;
  ASSERT_FALSE(every.empty());
  EXPECT_TRUE(every == some) << "the picture at 23.3 s differs when 13 steps go to a frame";
  Outcome headless = Start({"--headless", "--seconds", "2", "--steps-per-frame", "7", "--data-dir", (root / "h").string()});
  EXPECT_EQ(headless.code, 0) << headless.err;
}

// --pixel-ratio caps the drawn pixels per point: offscreen, whose image pixels are its points, a ratio below 1
// draws a smaller image and one above leaves it; headless draws nothing and takes it too.
TEST_F(AppRun, APixelRatioBelowOneDrawsTheOffscreenImageSmaller) {
  auto size = [&](const std::string& ratio) {
    const fs::path shot = root / ("r" + ratio + ".png");
    Outcome r = Start({"--offscreen", "--window", "108x192", "--frames", "3", "--data-dir", (root / "u").string(),
                       "--screenshot", shot.string(), "--at", "0", "--pixel-ratio", ratio});
    const std::string png = ReadText(shot);
    if (r.code != 0 || png.size() < 24) return std::make_pair(r.code, std::string(r.err));
    auto be = [&](size_t at) {
      return std::to_string((uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) | (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]));
    };
    return std::make_pair(0, be(16) + "x" + be(20));
  };
  auto half = size("0.5");
  if (half.first != 0 && half.second.find("Cannot start") != std::string::npos) GTEST_SKIP() << "no GL here";
  EXPECT_EQ(half, std::make_pair(0, std::string("54x96")));
  EXPECT_EQ(size("3"), std::make_pair(0, std::string("108x192")));
  EXPECT_EQ(Start({"--headless", "--frames", "2", "--pixel-ratio", "0.5", "--data-dir", (root / "h").string()}).code, 0);
}

// --quality holds for the run in every backend; without it the one kept in the preferences does.
TEST_F(AppRun, TheQualityComesFromTheCommandLineOrThePreferences) {
  struct Case {
    std::vector<std::string> args;
    std::string kept;  // the preferences' choice, if any
    std::string shown;  // in the graphics line
  } cases[] = {{{"--quality", "low"}, "", "0x MSAA, quality low (low)"},
               {{"--quality", "high"}, "low", "x MSAA, quality high (high)"},
               {{"--quality", "auto"}, "", "quality auto ("},
               {{}, "low", "0x MSAA, quality low (low)"},
               {{}, "", "quality auto ("}};
  for (const Case& c : cases) {
    for (const char* backend : {"--headless", "--offscreen"}) {
      const fs::path user = root / "q";
      fs::remove_all(user);
      fs::create_directories(user);
      if (!c.kept.empty()) std::ofstream(user / "prefs.json") << R"({"graphicsQuality": {"string": ")" << c.kept << R"("}})";
      std::vector<std::string> args = {backend, "--window", "108x192", "--frames", "2", "--data-dir", user.string()};
      args.insert(args.end(), c.args.begin(), c.args.end());
      Outcome r = Start(args);
      if (r.code != 0 && r.err.find("Cannot start") != std::string::npos) continue;  // no GL here
      EXPECT_EQ(r.code, 0) << backend << " " << r.err;
      if (std::string(backend) == "--offscreen") {
        const std::string all = r.out + r.err;
        EXPECT_NE(all.find(c.shown), std::string::npos) << all;
        // Auto on a software rasterizer is low, so it draws without MSAA.
        if (all.find("llvmpipe") != std::string::npos && c.shown == "quality auto (") {
          EXPECT_NE(all.find("0x MSAA, quality auto (low)"), std::string::npos) << all;
        }
      }
      EXPECT_EQ(ReadText(user / "prefs.json").find("high"), std::string::npos) << "the command line is not kept";
    }
  }
}

// A folder or a FIFO where one of the save folder's files should be neither hangs nor stops the game: it
// says so once, leaves the thing alone and plays on without the file. The tools refuse it with code 2.
TEST_F(AppRun, AFolderOrAFifoWhereASavedFileShouldBeIsLeftAloneAndPlayGoesOn) {
  for (const std::string name : {"analytics.jsonl", "notifications.json", "prefs.json", "attribution_id", "ads.json",
                                 "player.quillon"})
    for (const bool fifo : {true, false}) {
      SCOPED_TRACE(name + (fifo ? " as a FIFO" : " as a folder"));
      const fs::path user = root / "user";
      fs::remove_all(user);
      fs::create_directories(user);
      const fs::path odd = user / name;
      if (fifo) ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
      else fs::create_directories(odd);
      // Long enough for the first analytics events and a saved preference.
      Outcome r = Start({"--headless", "--seconds", "3", "--data-dir", user.string()});
      EXPECT_EQ(r.code, 0) << r.err;
      const std::string log = r.out + r.err;
      size_t said = 0;
      for (size_t at = log.find(odd.string()); at != std::string::npos; at = log.find(odd.string(), at + 1)) ++said;
      fs::path kept = odd;
      if (name == "player.quillon") {
        // The profile's place is taken by a new one; the odd thing is kept aside.
        for (const auto& e : fs::directory_iterator(user))
          if (e.path().filename().string().rfind("player.quillon.bad-", 0) == 0) kept = e.path();
      } else {
        EXPECT_EQ(said, 1u) << log;
      }
      EXPECT_EQ(fs::is_fifo(kept), fifo) << "left as it was";
      EXPECT_EQ(fs::is_directory(kept), !fifo);
    }
  const fs::path fifo = root / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const fs::path& odd : {fifo, root / "user"})
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"analytics", "summary", odd.string()},
          {"--headless", "--replay", odd.string(), "--data-dir", (root / "again").string()},
          {"profile", "write", odd.string(), (root / "p.quillon").string()}}) {
      Outcome r = Start(args);
      EXPECT_EQ(r.code, 2) << args[0] << " " << odd;
      EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << args[0] << "\n" << r.err;
    }
  fs::create_directories(root / "odd" / "notifications.json");
  Outcome r = Start({"notifications", "--data-dir", (root / "odd").string()});
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << r.err;
}

// Bad authored data refuses to start, naming the file, the entry and the field.
TEST_F(AppRun, BadAuthoredDataRefusesToStart) {
  const fs::path data = OwnData();
  const std::string units = ReadText(data / "units.json");
  const std::string sounds = ReadText(data / "sounds.json");
  struct Case {
    const char* file;
    std::string content;
    const char* says;
  };
  std::string badHealth = units;
  badHealth.replace(badHealth.find("\"health\": "), 10, "\"health\": \"lots\", \"x\": ");
  std::string roads = ReadText(data / "roads.json");
  roads.replace(roads.find("\"ball\""), 6, "\"boulder\"");
  // A road's control points: far out of the world, or one on top of the one before.
  const std::string maps = ReadText(data / "maps.json");
  auto mapsWith = [&maps](const std::string& point) {
    std::string m = maps;
    const size_t at = m.find('[', m.find("\"points\""));
    return m.insert(at + 1, point + ", ");
  };
  std::string firstPoint = maps.substr(maps.find('[', maps.find('[', maps.find("\"points\"")) + 1));
  firstPoint = firstPoint.substr(0, firstPoint.find(']') + 1);
  std::string noClick = sounds;
  noClick.replace(noClick.find("\"Click\""), 7, "\"Clack\"");
  for (const Case& c : std::vector<Case>{
           {"levels.json", "{\n  \"levels\": [\n    {\"key\" \"1\"}", "levels.json: syntax error at line 3, column"},
           {"units.json", badHealth, "field \"health\""},
           {"maps.json", "", "maps.json: is empty"},
           {"sounds.json", noClick, "sound \"Click\": is missing"},
           {"roads.json", roads, "field \"kind\": \"boulder\" is not one of"},
           {"maps.json", mapsWith("[1e308, 0, 0]"), "point 0 must be [x, y, z] within"},
           {"maps.json", mapsWith("[0, 3e38, 0]"), "point 0 must be [x, y, z] within"},
           {"maps.json", mapsWith(firstPoint), "point 1 must lie at least 1 from the point before"},
       }) {
    SCOPED_TRACE(c.file);
    const std::string keep = ReadText(data / c.file);
    std::ofstream(data / c.file, std::ios::trunc) << c.content;
    Outcome r = Start({"--headless", "--frames", "5", "--data-dir", (root / "user").string()});
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    std::ofstream(data / c.file, std::ios::trunc) << keep;
  }
  fs::remove(data / "levels.json");
  Outcome r = Start({"--headless", "--frames", "5", "--data-dir", (root / "user").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("levels.json: is missing"), std::string::npos) << r.err;
  // Installed without its data, it says where it looked and never falls back to the tree it was built from.
  fs::remove_all(data);
  r = Start({"--headless", "--frames", "5", "--data-dir", (root / "user").string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("looked in " + data.lexically_normal().string()), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find(MR_SOURCE_DATA), std::string::npos) << r.err;
}

}  // namespace

// The painted interface is kept in the data folder: a damaged file is painted over, and the next start
// reads it instead of painting.
TEST_F(AppRun, ADamagedSpriteCacheIsPaintedAgainAndTheNextStartReadsIt) {
  const fs::path user = root / "user";
  std::ofstream(user / "sprite-atlas.cache") << "MRATLAS1 not an atlas";
  const std::vector<std::string> args = {"--offscreen", "--frames", "2", "--log-level", "debug", "--data-dir",
                                         user.string()};
  Outcome first = Start(args);
  if (first.code != 0 && first.err.find("Cannot start") != std::string::npos) GTEST_SKIP() << "no GL here";
  ASSERT_EQ(first.code, 0) << first.err;
  EXPECT_NE((first.out + first.err).find("Sprite atlas painted"), std::string::npos) << first.err;
  EXPECT_GT(fs::file_size(user / "sprite-atlas.cache"), 1u << 20);
  Outcome second = Start(args);
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_NE((second.out + second.err).find("Sprite atlas read"), std::string::npos) << second.err;
  // A FIFO in the cache's place is not waited on: the sprites are painted again.
  fs::remove(user / "sprite-atlas.cache");
  ASSERT_EQ(::mkfifo((user / "sprite-atlas.cache").c_str(), 0600), 0);
  Outcome fifo = Start(args);
  ASSERT_EQ(fifo.code, 0) << fifo.err;
  EXPECT_NE((fifo.out + fifo.err).find("Sprite atlas painted"), std::string::npos) << fifo.err;
}
