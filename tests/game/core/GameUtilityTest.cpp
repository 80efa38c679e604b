/*
 * Pins a profile's starting values, its way to disk and back, and the exact text made for money,
 * numbers, times and logs. The text helpers are checked against tables of input and expected
 * output. The data path and the log switch are static and shared by the whole process, so the
 * tests that change them set them again before they end.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "game/core/ArrayUtility.h"
#include "game/core/BrixGameConfig.h"
#include "game/core/GameUtility.h"
#include "game/core/PreferenceConfig.h"
#include "game/core/UserData.h"
#include "game/core/UserDataCodec.h"
#include "engine/core/World.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingProfileSaves.h"

using testsupport::LogCapture;
using testsupport::TempDir;

TEST(UserData, FirstStartValues) {
  const UserData d;
  EXPECT_EQ(d.playerMoney, 200);
  EXPECT_EQ(d.gameIndex, 1);
  EXPECT_EQ(d.chessNames, (std::vector<NullableString>{"Hero_M_Lv1"}));
  EXPECT_EQ(d.chess_XBoard, (std::vector<int32_t>{2}));
  EXPECT_EQ(d.chess_YBoard, (std::vector<int32_t>{2}));
  const std::vector<NullableString> starters{"Hero_R_Lv1", "Hero_M_Lv1", "Hero_M_Lv2"};
  EXPECT_EQ(d.purchasedHero, starters);
  EXPECT_EQ(d.lookedHero, starters);
  EXPECT_EQ(d.numMeteoriteSkill, 10);
  EXPECT_EQ(d.numElectricBallSkill, 10);
  EXPECT_TRUE(d.soundOn && d.vibrateOn && d.firstInGame && d.isFirstOOA && !d.isAgree);
  EXPECT_EQ(d.sensitivity, 0.7f);
  EXPECT_EQ(d.timeScale, 1.1f);
  EXPECT_EQ(d.lastDay, -1);
  // Counted in ticks of 100 ns from 1 January of year 1: 730485 days x 864000000000 ticks a day.
  EXPECT_EQ(d.lastSpinTime, 631139040000000000ULL);  // 1 January 2001
  EXPECT_EQ(d.lastRewardWeekTime, 631139040000000000ULL);
  // These lists are optional and start without a value, which is not the same as an empty list.
  EXPECT_FALSE(d.monsterNames || d.monster_XBoard || d.monster_YBoard);
}

TEST(UserData, SmallOperationsSetThenSave) {
  engine::World world;
  // Holds one record per save, as it stood at that moment, so each entry can be matched to the
  // call that caused it.
  const std::vector<UserData>& saved = GameServices::Of(world).Use<RecordingProfileSaves>().saved;
  UserData d;
  d.SetIsAgree(world, true);
  d.SaveIndexOfMonsterData(world, 12);
  d.SetFirstInGame(world, false);
  ASSERT_EQ(saved.size(), 3u);
  EXPECT_TRUE(saved[0].isAgree);
  EXPECT_EQ(saved[1].indexOfMonsterData, 12);
  EXPECT_FALSE(saved[2].firstInGame);
}

TEST(GameUtility, SaveAndLoadThroughTheDataFolder) {
  TempDir dir;
  LogCapture log;
  GameUtility::SetPersistentDataPath(dir.path());
  const std::string path = dir.path() + std::string(PreferenceConfig::PLAYER_DATA);
  // The folder is new and has no file, so loading falls back to the default profile and logs a
  // warning instead of failing.
  EXPECT_EQ(GameUtility::LoadPlayerData(), UserData{});
  EXPECT_TRUE(log.Has(LogLevel::Warning, "Saved file not found in " + path + " Generate Zero Data"));

  engine::World world;
  UserData d;
  d.SetIsAgree(world, true);  // the default hook saves through GameUtility
  // Changed after the hook has saved, so the file lacks it until the explicit save on the next
  // line.
  d.gameIndex = 9;
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  EXPECT_EQ(GameUtility::LoadPlayerData(), d);
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saved file found in " + path));
  GameUtility::SetPersistentDataPath("");
  EXPECT_FALSE(GameUtility::SavePlayerData(d));
}

TEST(GameUtility, SimpleMoneyText) {
  // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, and 1.25 gives 1.2K. The suffix is
  // picked before rounding, so 999999 becomes 1000K and not 1M. P is the last suffix, hence 2500P,
  // and negative amounts get none.
  const std::pair<double, const char*> cases[] = {
      {0, "0"},          {2.5, "2"},        {3.5, "4"},       {999, "999"},
      {999.5, "1000"},   {1000, "1K"},      {1250, "1.2K"},   {1350, "1.4K"},  // 1.35f is above 1.35
      {1500, "1.5K"},    {999999, "1000K"}, {2000000, "2M"},  {123456789, "123.5M"},
      {1e9, "1B"},       {1.5e12, "1.5T"},  {1e15, "1Q"},     {1e18, "1P"},
      {2.5e21, "2500P"}, {-5, "-5"},        {-1500, "-1500"}, {16777217, "16.8M"},
  };
  for (const auto& [money, text] : cases) EXPECT_EQ(GameUtility::SimpleMoneyText(money), text) << money;
}

TEST(GameUtility, NumberTextFollowsTheRuntime) {
  // Exponent form starts at 1e15 and below 0.0001, with a sign and at least two digits. Negative
  // zero loses its sign.
  const std::pair<double, const char*> cases[] = {
      {1.2, "1.2"},        {100, "100"},       {1e14, "100000000000000"}, {1e15, "1E+15"},
      {1.5e20, "1.5E+20"}, {0.0001, "0.0001"}, {0.00001, "1E-05"},        {-0.0, "0"},
  };
  for (const auto& [v, text] : cases) EXPECT_EQ(GameUtility::NumberText(v), text) << v;
}

TEST(GameUtility, SecondToTime) {
  // Hours do not wrap into days: 86400 is 24:00:00, and 360000 / 3600 gives three digits, 100. A
  // negative input keeps its sign in the seconds.
  const std::pair<int, const char*> cases[] = {
      {0, "00:00:00"},     {59, "00:00:59"},    {61, "00:01:01"},      {3600, "01:00:00"},
      {86399, "23:59:59"}, {86400, "24:00:00"}, {360000, "100:00:00"}, {-1, "00:00:-01"},
  };
  for (const auto& [s, text] : cases) EXPECT_EQ(GameUtility::SecondToTime(s), text) << s;
}

TEST(ArrayUtility, ContainAndAnalyticsText) {
  const std::vector<std::string> names{"Hero_M_Lv1", "Hero_R_Lv1"};
  EXPECT_TRUE(ArrayUtility::IsContain(names, "Hero_R_Lv1"));
  // The comparison is case-sensitive, and a list without a value contains nothing.
  EXPECT_FALSE(ArrayUtility::IsContain(names, "hero_r_lv1"));
  EXPECT_FALSE(ArrayUtility::IsContain(std::optional<std::vector<std::string>>{}, "Hero_M_Lv1"));
  // Pads with zeros to three digits but never cuts, so 1234 stays whole.
  const std::pair<int, const char*> cases[] = {{0, "000"}, {7, "007"}, {42, "042"}, {100, "100"}, {1234, "1234"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(ArrayUtility::FixToAnalyticsString(n), text);
}

TEST(LogUtils, TagAndSwitch) {
  LogCapture log;
  LogUtils::Log("hello");
  // The switch silences Log but not LogError, so two of the three lines arrive.
  LogUtils::isLogged = false;
  LogUtils::Log("hidden");
  LogUtils::LogError("storage failed");
  // Set back before the ASSERT, which would leave the test early on failure and keep logging off
  // for the tests after it.
  LogUtils::isLogged = true;
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[0].second, "Merge: hello");
  EXPECT_EQ(log.lines[1], (std::pair<LogLevel, std::string>{LogLevel::Error, "Merge: storage failed"}));
}

TEST(BrixGameConfig, FileOrBuiltInAsset) {
  TempDir dir;
  LogCapture log;
  const BrixGameConfigSO asset;
  EXPECT_EQ(LoadBrixGameConfig(dir.path()), asset.ToConfig());
  EXPECT_EQ(asset.SDKVersion, "v0.1.6.7");
  EXPECT_TRUE(log.Has(LogLevel::Info, "Static config: {\"notificationTitle\":\"We miss you!\""));

  // The fixture is stored under the name the loader looks for; once the file is there, its values
  // replace the built-in ones.
  testsupport::WriteBytes(dir / "settings.quillon", testsupport::ReadBytes(testsupport::Fixture("settings.nrbf")));
  EXPECT_EQ(LoadBrixGameConfig(dir.path()), (BrixGameConfig{"Hi", "Come back! Come back! Come back!", true}));
  EXPECT_TRUE(log.Has(LogLevel::Info, "Saved file found in " + dir.path() + "/settings.quillon"));
}
