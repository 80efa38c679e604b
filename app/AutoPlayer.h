#pragma once
// --autoplay: a player bot that plays whole levels through the game's own buttons and gestures. The run
// is left to the pilot; on the board it merges equal heroes, buys while the coins last, keeps archers
// behind warriors and fights; in the battle it uses a skill (while charges last) when the heroes fall
// behind; on the end screens it takes the doubled claim when a rewarded ad is ready, else the plain one;
// it opens a chest per key and revives once in the run when an ad is ready. Its choices depend only on
// what the game shows, so a seed plays the same way every time.
//
// One row per level played (a battle won or lost) goes to the log and, with a stats file, as a JSON line.
#include <cstdint>
#include <fstream>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Event.h"

namespace engine {
class Application;
class World;
}

namespace app {

class AutoPlayer {
 public:
  struct Row {
    int level = 0;
    bool won = false;
    bool stuck = false;  // the battle did not end and was restarted
    double battleSeconds = 0;
    double reward = 0;
    bool doubled = false;
    double coinsBefore = 0, coinsAfter = 0;
    int heroPower = 0, monsterPower = 0;
    int heroes = 0, monsters = 0;
    int petsFreed = 0;
    int runDeaths = 0;
    int adsWatched = 0;
    double warriorPrice = 0, archerPrice = 0;
    int bought = 0, merged = 0, skills = 0;
    int activities = 0;  // daily, weekly, spin and preview rewards claimed (a refused claim is not counted)
    double levelSeconds = 0;  // game time from the level's start to the next one's
  };

  // Stops the app after `levels` levels (0: never); `statsPath` empty: no stats file.
  // `app` runs the world; it is asked to quit once the levels are played.
  AutoPlayer(engine::World& world, engine::Application& app, int levels, const std::string& statsPath, uint64_t seed,
             int pace);
  ~AutoPlayer();
  // Once per frame, before it.
  void Tick();
  // Writes the level still waiting for its row.
  void Finish();
  int LevelsPlayed() const { return played_; }

 private:
  void NewLevel();
  void LogMemory() const;
  void Report();
  bool WatchAd();
  void Run();
  bool Board();
  bool Activities();
  bool Merge();
  bool Buy();
  bool Arrange();
  void Measure();
  void Battle();
  void EndScreens();
  int AdsShown() const;

  engine::World& world_;
  engine::Application& app_;
  int levels_;
  uint64_t seed_;
  int pace_;
  std::ofstream stats_;
  int wait_ = 0;
  int played_ = 0;
  bool newScene_ = false;
  bool quitting_ = false;

  // This level.
  Row row_;
  bool ended_ = false;
  bool fought_ = false;
  bool fightTapped_ = false;  // the fight button was tapped; whether the battle began is seen after
  bool wasDead_ = false;
  bool revived_ = false;
  int readyFrames_ = -1;
  double fightAt_ = -1;
  double levelStart_ = 0;
  int adsAtStart_ = 0;
  int arranges_ = 0;
  double heroMax_ = 0, monsterMax_ = 0;
  int chestFrames_ = 0;
  bool declinedKeys_ = false;  // the chest screen's offer of more keys, turned down once
  std::set<std::string> pressed_;  // activity buttons pressed this level
  int closes_ = 0, spinWaits_ = 0;
  // The reward claim last pressed, until it shows in the game or is found refused.
  struct Claim {
    std::string plain;
    bool doubled = false;
    uint64_t dayTime = 0;  // the daily and weekly clock when pressed
    double money = 0;
    bool spinPaid = false;
    int checks = 0;
  };
  std::optional<Claim> claim_;
  bool ClaimTookEffect(const Claim& c) const;
  // The end screen's claim: a doubled one refused (no ad, or closed early) falls back to the plain one.
  bool triedDoubled_ = false, claimDoubled_ = false;
  engine::Subscription matchEnd_;
  engine::Subscription sceneLoaded_;
};

}  // namespace app
