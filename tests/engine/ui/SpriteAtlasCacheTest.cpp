/*
 * Checks that a sprite atlas and its mip levels survive a round trip through a file on disk, and
 * that a file which is missing, damaged or saved under another key counts as a miss. The fixture
 * makes a scratch folder and one synthetic image; the tests save it, load it into separate buffers
 * and compare the two. The last test touches no file and checks the averaging arithmetic of the
 * mip chain.
 */
#include "engine/ui/SpriteAtlasCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Sprite.h"

namespace fs = std::filesystem;
using engine::ui::SpriteAtlas;
using engine::ui::SpriteAtlasCache;

namespace {

class AtlasCache : public ::testing::Test {
 protected:
  // The process id keeps parallel runs apart, and clearing the folder first drops what a killed
  // run with the same id left behind.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("atlas-cache-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The image has 8 * 4 * 4 = 128 bytes. As 37 is odd, i * 37 cut to a byte repeats only after
    // 256 steps, so all 128 values differ and a shifted or swapped byte shows up.
    for (int i = 0; i < kW * kH * 4; ++i) rgba.push_back(static_cast<uint8_t>(i * 37));
    mips = SpriteAtlas::MipChain(rgba, kW, kH);
  }
  void TearDown() override {
    // One test takes the write right away from the folder; it has to come back before the contents
    // can be deleted.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  // Empties both buffers first, so a match cannot be left over from an earlier load.
  bool LoadBack(const SpriteAtlasCache& c) {
    got.clear();
    gotMips.clear();
    return c.Load(kW, kH, got, gotMips);
  }

  static constexpr int kW = 8, kH = 4;
  fs::path dir;
  std::vector<uint8_t> rgba, got;
  std::vector<std::vector<uint8_t>> mips, gotMips;
};

}  // namespace

TEST_F(AtlasCache, WhatIsSavedReadsBackUnderTheSameKeyOnly) {
  SpriteAtlasCache cache(dir.string(), "key-a");
  EXPECT_FALSE(LoadBack(cache)) << "nothing saved yet";
  ASSERT_TRUE(cache.Save(kW, kH, rgba, mips));
  ASSERT_TRUE(LoadBack(cache));
  EXPECT_EQ(got, rgba);
  EXPECT_EQ(gotMips, mips);
  // Changed painting code, or another size of atlas, paints again.
  EXPECT_FALSE(LoadBack(SpriteAtlasCache(dir.string(), "key-b")));
  EXPECT_FALSE(cache.Load(kW * 2, kH, got, gotMips));
  EXPECT_FALSE(LoadBack(SpriteAtlasCache("", "key-a"))) << "no folder keeps nothing";
}

TEST_F(AtlasCache, ADamagedOrCutFileIsAMissAndSavingMendsIt) {
  SpriteAtlasCache cache(dir.string(), "key");
  ASSERT_TRUE(cache.Save(kW, kH, rgba, mips));
  const auto size = fs::file_size(cache.Path());
  struct Case {
    const char* what;
    std::function<void(std::fstream&)> harm;
  };
  for (const Case& c : std::vector<Case>{
           {"a flipped pixel", [&](std::fstream& f) { f.seekp(static_cast<std::streamoff>(size) - 40); f.put('\x5A'); }},
           {"a flipped header", [](std::fstream& f) { f.seekp(2); f.put('?'); }},
           {"trailing bytes", [](std::fstream& f) { f.seekp(0, std::ios::end); f.put('x'); }},
       }) {
    // Each case starts from an intact file, so the damage does not add up.
    ASSERT_TRUE(cache.Save(kW, kH, rgba, mips));
    {
      // Opening for both in and out keeps the contents, where out alone would empty the file. The
      // inner block closes the stream, which flushes the damage before the load.
      std::fstream f(cache.Path(), std::ios::in | std::ios::out | std::ios::binary);
      c.harm(f);
    }
    EXPECT_FALSE(LoadBack(cache)) << c.what;
  }
  fs::resize_file(cache.Path(), size / 2);
  EXPECT_FALSE(LoadBack(cache)) << "cut short";
  ASSERT_TRUE(cache.Save(kW, kH, rgba, mips));
  EXPECT_TRUE(LoadBack(cache));
}

TEST_F(AtlasCache, AFolderThatCannotBeWrittenOnlyFailsTheSave) {
  if (::geteuid() == 0) {
    // Root writes anywhere: a folder that is a file stands in.
    SpriteAtlasCache blocked((dir / "file").string(), "key");
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(blocked.Save(kW, kH, rgba, mips));
    EXPECT_FALSE(LoadBack(blocked));
    return;
  }
  // Read and execute stay, so the folder can still be listed and entered; creating a file in it is
  // what fails.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);
  SpriteAtlasCache cache(dir.string(), "key");
  EXPECT_FALSE(cache.Save(kW, kH, rgba, mips));
  EXPECT_FALSE(LoadBack(cache));
}

// Each level is the rounded 2x2 average of the one above, down to one pixel; an odd last column falls
// away, as GL halves sizes.
TEST(AtlasMips, EachLevelAveragesTheOneAbove) {
  std::vector<uint8_t> px = {0, 0, 0, 0,   10, 20, 30, 255,  1, 1, 1, 1,
                             3, 3, 3, 3,   10, 20, 30, 255,  2, 2, 2, 2};  // 3x2
  auto levels = SpriteAtlas::MipChain(px, 3, 2);
  ASSERT_EQ(levels.size(), 1u);  // 1x1
  ASSERT_EQ(levels[0].size(), 4u);
  // The third column drops out, leaving 0, 10, 3 and 10. Their sum 23 plus 2 for rounding, divided
  // by 4, gives 6, where plain division would give 5.
  EXPECT_EQ(levels[0][0], (0 + 10 + 3 + 10 + 2) / 4);
  EXPECT_EQ(levels[0][3], (0 + 255 + 3 + 255 + 2) / 4);
  // The width needs 11 halvings from 2048 to 1. The height reaches 1 after 10 and stays there, and
  // the full-size image is not counted.
  EXPECT_EQ(SpriteAtlas::MipChain(std::vector<uint8_t>(2048 * 1024 * 4), 2048, 1024).size(), 11u);
}
