/*
 * Feeds frame times with made-up clock readings to FrameStats and checks the percentiles, the
 * figures per phase and the line that Add returns when a span closes.
 */
#include "app/FrameStats.h"

#include <gtest/gtest.h>

using app::FrameStats;

TEST(FrameStats, PercentilesAreNearestRank) {
  std::vector<double> hundred;
  // Pushed from high to low, so an answer that relied on the input's order would be wrong.
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  EXPECT_EQ(FrameStats::Percentile(hundred, 50), 50);
  EXPECT_EQ(FrameStats::Percentile(hundred, 95), 95);
  EXPECT_EQ(FrameStats::Percentile(hundred, 100), 100);
  EXPECT_EQ(FrameStats::Percentile({7}, 50), 7);
  EXPECT_EQ(FrameStats::Percentile({7}, 95), 7);
  // Half of two values is rank 1, the lower one, with no averaging.
  EXPECT_EQ(FrameStats::Percentile({3, 40}, 50), 3);
  EXPECT_EQ(FrameStats::Percentile({3, 40}, 95), 40);
  EXPECT_EQ(FrameStats::Percentile({}, 95), 0);
}

// Each phase keeps its own frames within a span; a closed span's line names them in the order seen and
// the next span starts empty.
TEST(FrameStats, ASpanClosesAfterItsTimeWithEachPhasesFigures) {
  FrameStats stats(5);
  double now = 100;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(stats.Add(now += 0.1, i == 10 ? 50 : 16, "run"), "");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(stats.Add(now += 0.1, 20 + i, "screen"), "");
  auto figures = stats.Current();
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[0].phase, "run");
  EXPECT_EQ(figures[0].frames, 20);
  EXPECT_EQ(figures[0].p50, 16);
  // Rank 19 of 20 is still 16; the single 50 shows only in max.
  EXPECT_EQ(figures[0].p95, 16);
  EXPECT_EQ(figures[0].max, 50);
  EXPECT_EQ(figures[1].phase, "screen");
  EXPECT_EQ(figures[1].p95, 29);

  const std::string line = stats.Add(105.2, 16, "run");  // the span began at 100.1
  // The closing frame counts in its own span, hence 21 run frames.
  EXPECT_EQ(line, "Frame times over 5.1 s: run p50 16.0 p95 16.0 max 50.0 ms (21 frames); "
                  "screen p50 24.0 p95 29.0 max 29.0 ms (10 frames)");
  EXPECT_TRUE(stats.Current().empty());
  EXPECT_EQ(stats.Add(106, 33, "battle"), "");
  ASSERT_EQ(stats.Current().size(), 1u);
  EXPECT_EQ(stats.Current()[0].max, 33);
  // 111 is exactly 5 s after 106, which already closes the span.
  EXPECT_NE(stats.Add(111, 16, "board").find("battle p50 33.0 p95 33.0 max 33.0 ms (1 frames); board"),
            std::string::npos);
}
