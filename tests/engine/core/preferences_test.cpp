/*
 * Saves two preferences, reloads them and checks that both values return, and that loading removes
 * a half-written temp file lying beside the real one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"

namespace {

TEST(Preferences, KeepValuesAcrossALoadAndDropTheTempFileOfAKilledSave) {
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("mr_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Paths::SetPersistentDataPath(dir.string());
  engine::Preferences::Load();
  engine::Preferences::SetInt("Success_Lv_3", 1);
  engine::Preferences::SetString("name", "Ana");
  ASSERT_TRUE(engine::Preferences::Save());
  std::ofstream(dir / "prefs.json.tmp") << "{\"half";
  engine::Preferences::Load();
  EXPECT_EQ(engine::Preferences::GetInt("Success_Lv_3"), 1);
  EXPECT_EQ(engine::Preferences::GetString("name"), "Ana");
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
  std::filesystem::remove_all(dir);
}

}  // namespace
