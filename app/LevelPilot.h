#pragma once
// --fight-at: plays level after level. Presses fight S s of game time after each level's board is ready,
// the plain claim on every end screen 1 s after it opens (on the chest screen it first opens a chest
// per key), and logs one line per finished level: level, result, reward, coins after.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Time;
class World;
}

namespace app {

class LevelPilot {
 public:
  LevelPilot(engine::World& world, double fightDelay);
  ~LevelPilot();
  // Once per frame, before it.
  void Tick();
  // Logs the level still waiting for its line (the run stops).
  void Finish();

 private:
  void Report();
  engine::World& world_;
  double fightDelay_;
  const engine::Time& time_;
  bool newScene_ = false;
  double readyAt_ = -1;
  double runOverAt_ = -1;
  bool fought_ = false;
  // The level that ended and is waiting for its line.
  bool ended_ = false;
  int level_ = 0;
  bool won_ = false;
  bool claimed_ = false;
  double reward_ = 0;
  double chests_ = 0;
  double lastChestTap_ = -1;
  engine::Subscription matchEnd_;
  engine::Subscription sceneLoaded_;
};

}  // namespace app
