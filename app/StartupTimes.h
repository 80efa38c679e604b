#pragma once
// Start-up times, measured from launch: the first frame shown, and the main scene with its board ready to
// show and play. The time start-up stands waiting on the player (the consent panel, a full-screen ad) is the
// player's and is kept apart; so is the road, which is play.
#include <string>
#include <vector>

class StartupTimes {
 public:
  struct Seen {
    bool waitingOnPlayer = false;  // what the frame just ended left on screen
    bool boardShown = false;       // the frame just ended drew the main scene with its level set up
  };

  // At the start of every frame; returns the lines to log.
  std::vector<std::string> BeforeFrame(double msSinceLaunch, const Seen& seen);

  double FirstFrameMs() const { return firstFrameMs_; }
  double BoardReadyMs() const { return boardReadyMs_; }
  double WaitedMs() const { return waitedMs_; }
  bool Done() const { return boardReadyMs_ >= 0; }

 private:
  int frames_ = 0;
  double lastMs_ = 0;
  bool lastWaiting_ = false;
  double waitedMs_ = 0;
  double firstFrameMs_ = -1, boardReadyMs_ = -1;
};
