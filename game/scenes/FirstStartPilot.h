#pragma once
// Plays a first start by itself for headless runs and tests: ticks the privacy check box and
// continues, then presses the tutorial's steps in order (buy the warrior, merge it onto the starting
// one, fight). Call once a frame; it acts at most once every `pace` frames, like a player would.
#include <string>

namespace engine {
class World;
}

class FirstStartPilot {
 public:
  int pace = 20;
  bool pressFight = true;

  void Step(engine::World& world);
  // Outside the tutorial, or at its fight step.
  static bool ReadyToFight(const engine::World& world);
  // The steps taken so far, e.g. "consent,buy,merge,fight".
  const std::string& Log() const { return log_; }

 private:
  bool Consent(engine::World& world);
  bool Tutorial(engine::World& world);
  void Note(const char* step);
  int wait_ = 0;
  int openFrames_ = 0;
  std::string log_;
};
