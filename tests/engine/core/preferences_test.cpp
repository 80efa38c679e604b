/*
 * Covers saving preferences to disk and keeping them apart in memory. The first test writes
 * through one store and reads back through a second; the other compares the stores of two worlds.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"

namespace {

TEST(Preferences, KeepValuesAcrossALoadAndDropTheTempFileOfAKilledSave) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("mr_prefs_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::Paths::SetPersistentDataPath(dir.string());
  engine::Preferences prefs;
  prefs.Load();
  prefs.SetInt("Success_Lv_3", 1);
  prefs.SetString("name", "Ana");
  ASSERT_TRUE(prefs.Save());
  // Imitates a save that was cut off midway: half a JSON text in the temp file beside a complete
  // prefs file. The next Load must take its values from the complete one and remove this.
  std::ofstream(dir / "prefs.json.tmp") << "{\"half";
  engine::Preferences again;
  again.Load();
  EXPECT_EQ(again.GetInt("Success_Lv_3"), 1);
  EXPECT_EQ(again.GetString("name"), "Ana");
  EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
  std::filesystem::remove_all(dir);
}

// Each running game keeps its own store: what one world sets is not in another's until it loads the file.
TEST(Preferences, EachWorldHasItsOwnStore) {
  engine::World a, b;
  // Switched off before the first write, so that setting a value here is not followed by an
  // automatic save.
  engine::Preferences::Of(a).SetAutoSave(false);
  engine::Preferences::Of(a).SetInt("FirstOpenApp", 0);
  EXPECT_EQ(&engine::Preferences::Of(a), &engine::Preferences::Of(a));
  // The fallback is 1, so reading 0 proves that a stored zero is not mistaken for a missing key.
  EXPECT_EQ(engine::Preferences::Of(a).GetInt("FirstOpenApp", 1), 0);
  EXPECT_FALSE(engine::Preferences::Of(b).HasKey("FirstOpenApp"));
}

}  // namespace
