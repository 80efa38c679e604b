/*
 * Runs the profile command-line tool in-process and checks its exit code, output text and the
 * files it leaves. Each test builds its inputs in a temporary folder, passes arguments through one
 * helper, then compares the result with fixture bytes or a decoded record. Dumping and writing are
 * tested as inverses, so JSON from one run becomes the input of the next. Rejected input must give
 * exit code 2 and leave an existing target as it was.
 */
#include <nlohmann/json.hpp>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "TestSupport.h"
#include "game/core/ProfileStore.h"
#include "game/core/ProfileTool.h"
#include "game/core/UserDataCodec.h"

using testsupport::Fixture;
using testsupport::ListDir;
using testsupport::ReadBytes;
using testsupport::TempDir;

namespace {

struct ToolRun {
  int code;
  std::string out, err;
};

// Gathers both streams and the exit code, so a test can check them separately. The log capture
// lives through the call and receives lines logged by the tool, which keeps them apart from the
// text under test.
ToolRun Tool(std::vector<std::string> args) {
  std::ostringstream out, err;
  testsupport::LogCapture quiet;
  int code = RunProfileTool(args, out, err);
  return {code, out.str(), err.str()};
}

void WriteText(const std::string& path, const std::string& text) {
  testsupport::WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace

TEST(ProfileTool, DumpThenWriteGivesTheSameFile) {
  TempDir dir;
  ToolRun dump = Tool({"profile", "dump", Fixture("monsters.nrbf")});
  ASSERT_EQ(dump.code, 0) << dump.err;
  auto json = nlohmann::json::parse(dump.out);
  // The member is single precision. Widening 1.2f to double and printing that would give
  // 1.2000000476837158, so this pins the short form that still reads back as the same float.
  EXPECT_EQ(json["timeScale"].dump(), "1.2");
  // The largest 64-bit value has no exact double, so it survives the JSON step only if written and
  // parsed as an integer.
  EXPECT_EQ(json["lastRewardWeekTime"].get<uint64_t>(), UINT64_MAX);
  EXPECT_TRUE(json["playerMoney"].is_number());
  WriteText(dir / "p.json", dump.out);
  ToolRun write = Tool({"profile", "write", dir / "p.json", dir / "out.quillon"});
  ASSERT_EQ(write.code, 0) << write.err;
  EXPECT_EQ(ReadBytes(dir / "out.quillon"), ReadBytes(Fixture("monsters.nrbf")));

  // Nulls show as null and are written back as null, byte for byte as .NET wrote them.
  ToolRun nulls = Tool({"profile", "dump", Fixture("nullempty.nrbf")});
  ASSERT_EQ(nulls.code, 0) << nulls.err;
  auto j = nlohmann::json::parse(nulls.out);
  EXPECT_TRUE(j["playerName"].is_null());
  EXPECT_TRUE(j["monsterNames"][0].is_null());
  EXPECT_TRUE(j["lookedHero"].is_null());
  WriteText(dir / "n.json", nulls.out);
  ASSERT_EQ(Tool({"profile", "write", dir / "n.json", dir / "n.quillon"}).code, 0);
  EXPECT_EQ(ReadBytes(dir / "n.quillon"), ReadBytes(Fixture("nullempty.nrbf")));
}

TEST(ProfileTool, MissingMembersKeepInitialValues) {
  TempDir dir;
  WriteText(dir / "p.json", R"({"gameIndex": 5, "monsterNames": ["BlueBoss"]})");
  // The command also works without the leading "profile" word used in the other tests.
  ASSERT_EQ(Tool({"write", dir / "p.json", dir / "out.quillon"}).code, 0);
  auto r = DecodeUserData(ReadBytes(dir / "out.quillon"));
  ASSERT_TRUE(r.ok());
  // Start from a default record and change just the two members present in the JSON, so the
  // comparison also covers every member left out.
  UserData expected;
  expected.gameIndex = 5;
  expected.monsterNames = std::vector<NullableString>{"BlueBoss"};
  EXPECT_EQ(r.value(), expected);
}

TEST(ProfileTool, BadInputIsRejectedWithoutTouchingTheFile) {
  // Each case pairs one bad document with a fragment of its error. 4294967296 is 2^32, which would
  // become 0 if cut to 32 bits; 1e39 exceeds the largest float, about 3.4e38; -1 would wrap to a
  // huge unsigned number. A misspelt member is an error, since ignoring it would silently drop the
  // edit.
  const std::pair<const char*, const char*> cases[] = {
      {"{\"gameIndex\": 5", "not valid JSON"},
      {"[1, 2]", "must be a JSON object"},
      {R"({"gameIndex": "five"})", "\"gameIndex\" must be a 32-bit integer"},
      {R"({"gameIndex": 4294967296})", "\"gameIndex\" must be a 32-bit integer"},
      {R"({"gameIndex": 1.5})", "\"gameIndex\" must be a 32-bit integer"},
      {R"({"soundOn": 1})", "\"soundOn\" must be true or false"},
      {R"({"lastSpinTime": -1})", "\"lastSpinTime\" must be an unsigned 64-bit integer"},
      {R"({"timeScale": 1e39})", "\"timeScale\" must be a single-precision number"},
      {R"({"chessNames": ["a", 3]})", "\"chessNames\" must be null or an array of strings"},
      {R"({"plyerMoney": 5})", "unknown member \"plyerMoney\""},
  };
  for (const auto& [json, message] : cases) {
    SCOPED_TRACE(json);
    TempDir dir;
    const auto before = ReadBytes(Fixture("defaults.nrbf"));
    // The target already holds a valid profile, so a write that began before validation finished
    // would show as changed bytes.
    testsupport::WriteBytes(dir / "out.quillon", before);
    WriteText(dir / "p.json", json);
    ToolRun r = Tool({"profile", "write", dir / "p.json", dir / "out.quillon"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(dir / "out.quillon"), before);
    // The exact listing also catches a leftover temporary or backup file beside the target.
    EXPECT_EQ(ListDir(dir.path()), (std::vector<std::string>{"out.quillon", "p.json"}));
  }
}

TEST(ProfileTool, BadFilesAndUsage) {
  TempDir dir;
  WriteText(dir / "junk", "not a profile");
  WriteText(dir / "p.json", "{}");
  std::filesystem::create_directory(dir / "folder");
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  // The tool has to reject it by file type, or this test would hang.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  for (const auto& [args, says] : std::vector<std::pair<std::vector<std::string>, std::string>>{
           {{"profile", "dump", dir / "fifo"}, "not a regular file"},
           {{"profile", "write", dir / "p.json", dir / "folder"}, "is a directory"},
       }) {
    ToolRun r = Tool(args);
    EXPECT_EQ(r.code, 2) << args.back();
    EXPECT_NE(r.err.find(says), std::string::npos) << r.err;
  }
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"profile", "dump", dir / "junk"},
           {"profile", "dump", dir / "absent"},
           {"profile", "dump", Fixture("wrongtype.nrbf")},
           {"profile", "write", dir / "absent.json", dir / "out"},
           {"profile"},
           {"profile", "dump"},
           {"profile", "frobnicate", "x"},
       }) {
    ToolRun r = Tool(args);
    EXPECT_EQ(r.code, 2) << args.back();
    EXPECT_FALSE(r.err.empty());
    EXPECT_TRUE(r.out.empty());
  }
  // The failed write from an absent JSON file must not have created its target.
  EXPECT_FALSE(FileSystem::Posix().Exists(dir / "out"));
}
