/*
 * Checks the event log by appending to real files in a temporary directory and reading them back
 * with EventLog::Read, which returns the parsed records and a count of skipped lines. The cases
 * cover a half-written line, a writer killed midway and rotation by size. A last test feeds
 * StudioRemoteConfig::ParseAnswer good and malformed answers.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/services/analytics/EventLog.h"
#include "engine/services/analytics/StudioRemoteConfig.h"

using namespace engine::services;
namespace fs = std::filesystem;

namespace {
// The process id and test name keep concurrent runs and different tests apart. It must be created
// inside a running test, as current_test_info() is null elsewhere. The constructor wipes leftovers
// of an earlier run that had the same id.
struct TempDir {
  fs::path path = fs::temp_directory_path() / ("mr_eventlog_" + std::to_string(::getpid()) + "_" +
                                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  TempDir() { fs::remove_all(path); fs::create_directories(path); }
  ~TempDir() { fs::remove_all(path); }
  std::string File(const char* name) const { return (path / name).string(); }
};
}  // namespace

TEST(EventLog, OneJsonLinePerEventWithTimeStreamNameAndTypedParameters) {
  TempDir dir;
  EventLog log(dir.File("analytics.jsonl"));
  ASSERT_TRUE(log.Append("analytics", "level_done_001", {{"Done", std::string("1")}}));
  ASSERT_TRUE(log.Append("attribution", "af_level_achieved_2", {}));
  ASSERT_TRUE(log.Append("analytics", "revenue", {{"value", 0.25}, {"currency", std::string("USD")}}));
  auto r = EventLog::Read(log.Path());
  ASSERT_EQ(r.records.size(), 3u);
  EXPECT_EQ(r.skipped, 0);
  EXPECT_EQ(r.records[0].stream, "analytics");
  // Types survive the round trip: the string "1" stays a string and 0.25 a float. An empty
  // parameter list becomes an empty object, not null.
  EXPECT_EQ(r.records[0].parameters, nlohmann::json({{"Done", "1"}}));
  EXPECT_EQ(r.records[1].name, "af_level_achieved_2");
  EXPECT_EQ(r.records[1].parameters, nlohmann::json::object());
  EXPECT_TRUE(r.records[2].parameters["value"].is_number_float());
  EXPECT_EQ(r.records[0].time.size(), 24u);  // 2026-12-24T19:30:00.123Z
  EXPECT_EQ(r.records[0].time.back(), 'Z');
}

TEST(EventLog, ATornLastLineIsSkippedAndClosedOffBeforeTheNextEvent) {
  TempDir dir;
  std::string path = dir.File("analytics.jsonl");
  {
    std::ofstream out(path, std::ios::binary);
    // The second record stops inside a key and has no newline, as an interrupted write leaves it.
    out << R"({"time":"t","stream":"analytics","name":"ok","parameters":{}})" << "\n"
        << R"({"time":"t","stream":"analytics","na)";
  }
  auto torn = EventLog::Read(path);
  EXPECT_EQ(torn.records.size(), 1u);
  EXPECT_EQ(torn.skipped, 1);
  {
    EventLog log(path);
    // Append has to end the torn line first. Otherwise "after" would be glued to the fragment and
    // be lost with it.
    ASSERT_TRUE(log.Append("analytics", "after", {}));
  }
  auto r = EventLog::Read(path);
  ASSERT_EQ(r.records.size(), 2u);
  EXPECT_EQ(r.records[1].name, "after");
  EXPECT_EQ(r.skipped, 1);  // the torn line stays unreadable, alone on its line
}

TEST(EventLog, AKilledWriterLosesAtMostTheLineInFlight) {
  TempDir dir;
  std::string path = dir.File("analytics.jsonl");
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    EventLog log(path);
    // The child loops until it is killed, so it never returns into the test runner. The padding
    // makes the file grow quickly to the size the parent waits for.
    for (int i = 0;; ++i) log.Append("analytics", "e" + std::to_string(i), {{"pad", std::string(200, 'p')}});
  }
  while (!fs::exists(path) || fs::file_size(path) < 200000) usleep(1000);
  // SIGKILL cannot be caught, so no destructor or flush runs in the child. Waiting for it
  // afterwards makes sure that the file no longer changes when it is read.
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  auto r = EventLog::Read(path);
  EXPECT_LE(r.skipped, 1);
  ASSERT_GT(r.records.size(), 100u);
  // The names must count up from e0 without a gap, which shows that no earlier event was lost or
  // reordered.
  for (size_t i = 0; i < r.records.size(); ++i) ASSERT_EQ(r.records[i].name, "e" + std::to_string(i));
}

TEST(EventLog, RotatesAtTheSizeLimit) {
  TempDir dir;
  std::string path = dir.File("analytics.jsonl");
  EventLog log(path, 1000);
  for (int i = 0; i < 30; ++i) ASSERT_TRUE(log.Append("analytics", "e" + std::to_string(i), {}));
  EXPECT_LE(fs::file_size(path), 1000u);
  ASSERT_TRUE(fs::exists(path + ".1"));
  auto older = EventLog::Read(path + ".1"), newer = EventLog::Read(path);
  ASSERT_FALSE(newer.records.empty());
  EXPECT_EQ(newer.records.back().name, "e29");
  // The two files must join without a gap: if the newer one holds 8 records, e22 to e29, the older
  // one has to end with e21.
  EXPECT_EQ(older.records.back().name, "e" + std::to_string(29 - newer.records.size()));
  EXPECT_EQ(EventLog::kRotateBytes, 10u * 1024 * 1024);
}

// An answer needs the number 200 as its code and an object as its data, whose values are plain
// booleans, numbers or strings. Empty data is valid, but the string "200" or an array as a value
// is not.
TEST(StudioRemoteConfig, TakesOnlyWellFormedAnswers) {
  struct Case {
    const char* body;
    bool ok;
  } cases[] = {
      {R"({"code":200,"data":{"collape_on_off":false,"n":2,"s":"x"}})", true},
      {R"({"code":200,"data":{}})", true},
      {"<html>oops</html>", false},
      {R"({"code":"200","data":{}})", false},
      {R"({"code":500,"data":{}})", false},
      {R"({"code":200,"data":[true]})", false},
      {R"({"code":200,"data":{"collape_on_off":[1]}})", false},
      {R"({"code":200})", false},
  };
  for (const Case& c : cases) {
    std::map<std::string, RemoteValue> values;
    std::string why;
    EXPECT_EQ(StudioRemoteConfig::ParseAnswer(c.body, values, why), c.ok) << c.body << " " << why;
  }
}
