#include "app/StartupTimes.h"

std::vector<std::string> StartupTimes::BeforeFrame(double msSinceLaunch, const Seen& seen) {
  std::vector<std::string> lines;
  if (Done()) return lines;
  // A frame's time goes to the player when it began with start-up waiting on them.
  if (frames_ > 0 && lastWaiting_) waitedMs_ += msSinceLaunch - lastMs_;
  lastMs_ = msSinceLaunch;
  lastWaiting_ = seen.waitingOnPlayer;
  // The frame before this one is done: the first one reaches the screen (or the frame target) now.
  if (++frames_ == 2) {
    firstFrameMs_ = msSinceLaunch;
    lines.push_back("first frame: " + std::to_string(int(firstFrameMs_)) + " ms");
  }
  if (seen.boardShown && frames_ >= 2) {
    boardReadyMs_ = msSinceLaunch - waitedMs_;
    lines.push_back("board ready: " + std::to_string(int(boardReadyMs_)) + " ms");
    if (waitedMs_ > 0)
      lines.push_back("start-up waited " + std::to_string(int(waitedMs_)) +
                      " ms on the player (consent, full-screen ad), not counted in board ready");
  }
  return lines;
}
