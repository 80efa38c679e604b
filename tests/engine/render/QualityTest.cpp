/*
 * Checks how a quality setting is resolved against the renderer's name, and how quality names are
 * written and read back. Only Auto depends on the renderer; an explicit Low or High stands on any
 * of them.
 */
#include "engine/render/Quality.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Quality, AutoIsLowOnlyOnASoftwareRasterizer) {
  // The Radeon row mentions LLVM 15.0.6 just as the llvmpipe row does, yet must give High, so
  // matching on LLVM alone would fail.
  struct Case {
    const char* renderer;
    Quality autoIs;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", Quality::Low},
      {"softpipe", Quality::Low},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", Quality::Low},
      {"Google SwiftShader", Quality::Low},
      {"Mesa DRI Intel(R) UHD Graphics 620 (KBL GT2)", Quality::High},
      {"NVIDIA GeForce RTX 3060/PCIe/SSE2", Quality::High},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", Quality::High},
      {"Mali-G78", Quality::High},
      {"", Quality::High},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResolveQuality(Quality::Auto, c.renderer), c.autoIs) << c.renderer;
    EXPECT_EQ(ResolveQuality(Quality::Low, c.renderer), Quality::Low) << c.renderer;
    EXPECT_EQ(ResolveQuality(Quality::High, c.renderer), Quality::High) << c.renderer;
  }
}

TEST(Quality, NamesRoundTripAndUnknownOnesAreRefused) {
  for (Quality q : {Quality::Low, Quality::High, Quality::Auto}) {
    // Starts at a value other than q, so a parse that reports success without writing is caught.
    Quality back = Quality::Auto == q ? Quality::Low : Quality::Auto;
    EXPECT_TRUE(ParseQuality(QualityName(q), back));
    EXPECT_EQ(back, q);
  }
  Quality kept = Quality::High;
  for (const char* bad : {"", "Low", "medium", "auto "}) EXPECT_FALSE(ParseQuality(bad, kept)) << bad;
  EXPECT_EQ(kept, Quality::High);
}
