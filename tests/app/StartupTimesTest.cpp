#include "app/StartupTimes.h"

#include <gtest/gtest.h>

namespace {

struct Frame {
  double at;
  bool waiting, board;
};

StartupTimes Play(const std::vector<Frame>& frames, std::vector<std::string>* log = nullptr) {
  StartupTimes t;
  for (const Frame& f : frames)
    for (const std::string& line : t.BeforeFrame(f.at, {f.waiting, f.board}))
      if (log) log->push_back(line);
  return t;
}

}  // namespace

// The time of frames that began with start-up waiting on the player (consent, a full-screen ad) is theirs;
// the board is ready at the start of the frame after the one that first drew it, once.
TEST(StartupTimes, BoardReadyLeavesOutTheFramesSpentWaitingOnThePlayer) {
  std::vector<std::string> log;
  StartupTimes t = Play({{100, false, false},
                         {300, false, false},   // the first frame is done
                         {400, true, false},    // the consent panel waits from here...
                         {2400, true, false},
                         {2500, false, false},  // ...to here: 2100 ms of the player's
                         {2600, false, true},
                         {2700, false, true}},
                        &log);
  EXPECT_DOUBLE_EQ(t.FirstFrameMs(), 300);
  EXPECT_DOUBLE_EQ(t.WaitedMs(), 2100);
  EXPECT_DOUBLE_EQ(t.BoardReadyMs(), 500);
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], "first frame: 300 ms");
  EXPECT_EQ(log[1], "board ready: 500 ms");
  EXPECT_NE(log[2].find("2100 ms on the player"), std::string::npos) << log[2];
}

TEST(StartupTimes, AStartWithoutWaitsReportsNoWaitAndNoBoardBeforeItIsShown) {
  std::vector<std::string> log;
  StartupTimes t = Play({{50, false, false}, {250, false, false}, {900, false, false}}, &log);
  EXPECT_FALSE(t.Done());
  EXPECT_EQ(log, std::vector<std::string>{"first frame: 250 ms"});
  log.clear();
  t = Play({{50, false, false}, {250, false, false}, {900, false, true}}, &log);
  EXPECT_DOUBLE_EQ(t.BoardReadyMs(), 900);
  EXPECT_EQ(log.size(), 2u) << "no wait line when nothing waited";
}
