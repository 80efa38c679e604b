/*
 * Checks three platform helpers apart from each other: the network reachability override, window
 * size parsing, and PNG encoding with a round trip through a file. The reachability test changes
 * process-wide state and sets it back before it ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "engine/platform/Png.h"
#include "engine/platform/Reachability.h"
#include "tests/support/RemovedAtEnd.h"

using namespace engine;

namespace {

TEST(Reachability, SimulatedOfflineBySettingOrEnvironmentWins) {
  // The probe reports a working network throughout, so an offline answer can come only from the
  // setting or the environment variable.
  Reachability::SetProbe([] { return NetworkReachability::ReachableViaLocalAreaNetwork; });
  EXPECT_TRUE(Reachability::IsReachable());
  Reachability::SetSimulatedOffline(true);
  EXPECT_EQ(Reachability::InternetReachability(), NetworkReachability::NotReachable);
  Reachability::SetSimulatedOffline(false);
  setenv("MR_OFFLINE", "1", 1);
  EXPECT_FALSE(Reachability::IsReachable());
  unsetenv("MR_OFFLINE");
  EXPECT_TRUE(Reachability::IsReachable());
  Reachability::SetProbe(nullptr);
}

// Either case of the separator is accepted. A missing side, a negative, too small or too large
// number, or a third number is refused; sizes are compared only after success.
TEST(AppOptions, WindowSizeParsing) {
  struct Case {
    const char* text;
    bool ok;
    int w, h;
  } cases[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"540", false, 0, 0},
               {"x960", false, 0, 0},       {"540x", false, 0, 0},          {"-5x10", false, 0, 0},
               {"10x10", false, 0, 0},      {"540x960x2", false, 0, 0},     {"99999x100", false, 0, 0}};
  for (const Case& c : cases) {
    int w = 0, h = 0;
    EXPECT_EQ(AppOptions::ParseWindowSize(c.text, w, h), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    }
  }
}

TEST(Png, WritesCompressedFilesThatReadBack) {
  int w = 300, h = 300;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 3);
  // Values vary along and between rows, so swapped channels or shifted rows would show in the
  // comparison.
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 7 + i / 300);
  std::string path = ::testing::TempDir() + "/mr_png_test.png";
  RemovedAtEnd gone{path};
  ASSERT_TRUE(WritePng(path, w, h, 3, px));
  int rw = 0, rh = 0, ch = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadPng(path, rw, rh, ch, back));
  EXPECT_EQ(rw, w);
  EXPECT_EQ(rh, h);
  EXPECT_EQ(ch, 3);
  EXPECT_EQ(back, px);
  auto bytes = EncodePng(1, 1, 4, {1, 2, 3, 4});
  EXPECT_EQ(bytes[0], 0x89);
  // A screen of sky and ground compresses to a small fraction of its 1.5 MB of pixels.
  std::vector<uint8_t> screen(540 * 960 * 3);
  // i / 3 / 540 is the pixel row: the first 500 rows hold 180, 181, 182 and the rest a flat 90.
  // The limit below is 1,555,200 / 20 = 77,760 bytes.
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i / 3 / 540 < 500 ? 180 + i % 3 : 90);
  EXPECT_LT(EncodePng(540, 960, 3, screen).size(), screen.size() / 20);
  EXPECT_FALSE(WritePng(path, 2, 2, 3, {1, 2, 3}));  // too few pixels
}

}  // namespace
