// The demo scene offscreen, end to end: the scripted drag moves the box, the tap plays the sound,
// and the PNG is written. MR_DEMO_PNG keeps the picture somewhere to look at; MR_DEMO_AT picks the time.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/platform/Demo.h"
#include "engine/platform/Png.h"
#include "tests/support/RemovedAtEnd.h"

using namespace engine;

namespace {

TEST(Demo, RunsOffscreenAndSavesAClearPicture) {
  Paths::SetDataPath(MR_TEST_DATA_DIR);
  const char* keep = std::getenv("MR_DEMO_PNG");
  std::string path = keep ? keep : ::testing::TempDir() + "/mr_demo.png";
  RemovedAtEnd gone{keep ? "" : path};
  AppOptions o;
  o.backend = Backend::Offscreen;
  o.screenshotPath = path;
  const char* at = std::getenv("MR_DEMO_AT");
  o.screenshotAt = at ? std::atof(at) : 2.0;
  ASSERT_EQ(RunDemo(o), 0);
  int w = 0, h = 0, ch = 0;
  std::vector<uint8_t> px;
  ASSERT_TRUE(ReadPng(path, w, h, ch, px));
  EXPECT_EQ(w, 540);
  EXPECT_EQ(h, 960);
  // Not one flat colour: the scene drew.
  int distinct = 0;
  for (size_t i = 3; i < px.size(); i += 3 * 97)
    if (px[i] != px[0] || px[i + 1] != px[1] || px[i + 2] != px[2]) ++distinct;
  EXPECT_GT(distinct, 1000);
}

}  // namespace
