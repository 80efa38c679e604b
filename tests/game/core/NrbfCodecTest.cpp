/*
 * Checks the stream codec against files that .NET wrote or read back, in both directions: fixtures
 * are decoded and compared with values from a JSON twin, and such values are encoded and compared
 * byte for byte. ExpectedFromNet supplies the JSON side. One test uses the generic reader to look
 * at record kinds that UserData does not need, and the last two round-trip values built in memory.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestSupport.h"
#include "game/core/BrixGameConfig.h"
#include "game/core/Nrbf.h"
#include "game/core/ProfileTool.h"
#include "game/core/UserDataCodec.h"

using testsupport::Fixture;
using testsupport::ReadBytes;

namespace {

UserData ExpectedFromNet(const std::string& name) {
  std::ifstream in(Fixture(name + ".json"));
  // A fixture that cannot be opened makes the parser throw, so it cannot pass for an empty record.
  return UserDataFromJson(nlohmann::json::parse(in));
}

}  // namespace

TEST(NrbfGolden, NullStringsStayNull) {
  auto r = DecodeUserData(ReadBytes(Fixture("nullempty.nrbf")));
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  EXPECT_TRUE(r.value().playerName.IsNull());
  ASSERT_TRUE(r.value().monsterNames && r.value().monsterNames->size() == 5u);
  EXPECT_TRUE((*r.value().monsterNames)[0].IsNull());
  EXPECT_EQ((*r.value().monsterNames)[1], "Monster_M_Lv1");
  EXPECT_FALSE(r.value().lookedHero.has_value());
  auto again = DecodeUserData(EncodeUserData(r.value()));
  ASSERT_TRUE(again.ok());
  EXPECT_EQ(again.value(), r.value());
  EXPECT_FALSE(NullableString("") == NullableString(nullptr)) << "null is not \"\"";
}

TEST(NrbfGolden, NetWrittenFilesLoad) {
  for (const char* name : {"defaults", "monsters", "otherlib", "nullempty", "nullstrings", "typeswhenneeded", "reordered"}) {
    SCOPED_TRACE(name);
    auto r = DecodeUserData(ReadBytes(Fixture(std::string(name) + ".nrbf")));
    ASSERT_TRUE(r.ok()) << r.error().Describe();
    // otherlib, typeswhenneeded and reordered are compared by value only; the byte test below
    // leaves them out.
    EXPECT_EQ(r.value(), ExpectedFromNet(name));
  }
}

// nullempty holds a null string and null array elements: they stay null and are written as .NET wrote them.
TEST(NrbfGolden, EncodingIsByteIdenticalToNet) {
  for (const char* name : {"defaults", "monsters", "nullempty", "nullstrings"}) {
    SCOPED_TRACE(name);
    auto bytes = ReadBytes(Fixture(std::string(name) + ".nrbf"));
    EXPECT_EQ(EncodeUserData(ExpectedFromNet(name)), bytes);
  }
  // Ties the constructor's defaults to the file without going through JSON.
  EXPECT_EQ(EncodeUserData(UserData{}), ReadBytes(Fixture("defaults.nrbf")));
}

// ours_*.nrbf were written by our encoder and read back by the .NET formatter (tools/golden),
// which printed ours_*.net.json. Our encoding must not drift from what .NET accepted.
TEST(NrbfGolden, FilesNetReadStayStable) {
  for (const char* name : {"ours_defaults", "ours_monsters", "ours_nullarrays", "ours_nullstrings"}) {
    SCOPED_TRACE(name);
    std::ifstream in(Fixture(std::string(name) + ".net.json"));
    UserData fromNet = UserDataFromJson(nlohmann::json::parse(in));
    auto bytes = ReadBytes(Fixture(std::string(name) + ".nrbf"));
    EXPECT_EQ(EncodeUserData(fromNet), bytes);
    auto r = DecodeUserData(bytes);
    ASSERT_TRUE(r.ok()) << r.error().Describe();
    EXPECT_EQ(r.value(), fromNet);
  }
}

TEST(NrbfGolden, SettingsAndWrongType) {
  auto settings = ReadBytes(Fixture("settings.nrbf"));
  auto cfg = DecodeBrixGameConfig(settings);
  ASSERT_TRUE(cfg.ok()) << cfg.error().Describe();
  EXPECT_EQ(cfg.value(), (BrixGameConfig{"Hi", "Come back! Come back! Come back!", true}));
  EXPECT_EQ(EncodeBrixGameConfig(cfg.value()), settings);

  auto r = DecodeUserData(ReadBytes(Fixture("wrongtype.nrbf")));
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().code, nrbf::ErrorCode::WrongType);
  // The reverse mix-up: a well-formed UserData stream given to the settings decoder.
  EXPECT_EQ(DecodeBrixGameConfig(ReadBytes(Fixture("defaults.nrbf"))).error().code, nrbf::ErrorCode::WrongType);
}

// The reordered fixture carries members of every other kind the formatter writes.
TEST(NrbfGolden, GenericRecordsOfEveryKind) {
  auto r = nrbf::Read(ReadBytes(Fixture("reordered.nrbf")));
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  const auto& doc = r.value();
  // root and the pointers found later lead into doc, so r has to stay alive while they are used.
  const auto* root = doc.FindClass(doc.rootId);
  ASSERT_NE(root, nullptr);
  const auto& meta = doc.Meta(*root);
  auto member = [&](const std::string& n) -> const nrbf::Value& {
    for (size_t i = 0; i < meta.members.size(); ++i) {
      // Values stand in the order of the member list in the metadata, so the index found by name
      // serves both.
      if (meta.members[i].name == n) return root->values[i];
    }
    throw std::runtime_error("no member " + n);
  };
  EXPECT_EQ(member("boxedDouble").AsDouble(), 2.5);
  // For decimals and characters, bits is an index into texts, not the value.
  EXPECT_EQ(doc.texts[member("money").bits], "12.34");
  EXPECT_EQ(doc.texts[member("letter").bits], "é");
  const auto* first = doc.FindClass(member("first").ref());
  const auto* second = doc.FindClass(member("second").ref());
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->meta, second->meta);  // the second came as ClassWithId
  const auto* grid = doc.FindArray(member("grid").ref());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->lengths, (std::vector<int32_t>{2, 2}));
  // The 2 by 2 grid is kept as one flat list of four.
  EXPECT_EQ(grid->elements.size(), 4u);
  const auto* nulls = doc.FindArray(member("manyNulls").ref());
  ASSERT_NE(nulls, nullptr);
  ASSERT_EQ(nulls->elements.size(), 2u);
  // A run of nulls is one entry with a count, so elements.size() is not the array's length.
  EXPECT_EQ(nulls->elements[0].count, 299u);
  const auto* list = doc.FindClass(member("list").ref());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(doc.Meta(*list).system);
}

TEST(NrbfCodec, AbsentArraysStayAbsentAndEmptyStayEmpty) {
  UserData d;
  ASSERT_FALSE(d.monsterNames.has_value());
  // Empty but present, unlike monsterNames, which stays absent; the stream must tell the two
  // apart.
  d.chessNames = std::vector<NullableString>{};
  d.chess_XBoard = std::vector<int32_t>{};
  auto r = DecodeUserData(EncodeUserData(d));
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  EXPECT_FALSE(r.value().monsterNames.has_value());
  EXPECT_FALSE(r.value().monster_XBoard.has_value());
  EXPECT_FALSE(r.value().monster_YBoard.has_value());
  ASSERT_TRUE(r.value().chessNames.has_value());
  EXPECT_TRUE(r.value().chessNames->empty());
  EXPECT_EQ(r.value(), d);
}

TEST(NrbfCodec, RoundTripsEdgeValues) {
  UserData d;
  d.playerMoney = -1e300;
  // The text is 302 bytes in UTF-8, past the 127 that one prefix byte can hold.
  d.playerName = std::string(300, 'x') + "é";  // a length prefix of two bytes
  d.playerRanking = INT32_MIN;
  d.timeScale = 1e-45f;
  d.sensitivity = -0.0f;
  d.lastSpinTime = UINT64_MAX;
  // Repeated and empty names check that an element gets its own text back even where a stream
  // shares equal strings.
  d.monsterNames = std::vector<NullableString>{"", "BlueBoss", "", "BlueBoss"};
  d.monster_XBoard = std::vector<int32_t>{INT32_MAX, -1, 0, 4};
  // The position arrays need not match in length: 20000 entries here and 4 in the X array must
  // both come back as they were.
  d.monster_YBoard = std::vector<int32_t>(20000, 6);
  auto r = DecodeUserData(EncodeUserData(d));
  ASSERT_TRUE(r.ok()) << r.error().Describe();
  EXPECT_EQ(r.value(), d);
}
