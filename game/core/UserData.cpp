#include "game/core/UserData.h"

#include "game/core/GameUtility.h"
#include "game/core/GameServices.h"

void UserData::SetIsAgree(engine::World& world, bool value) {
  isAgree = value;
  Save(world);
}

void UserData::SaveIndexOfMonsterData(engine::World& world, int32_t id) {
  indexOfMonsterData = id;
  Save(world);
}

void UserData::SetFirstInGame(engine::World& world, bool var) {
  firstInGame = var;
  Save(world);
}

std::vector<std::string> UserData::ResetOutOfRange() {
  // Far beyond any play, far below an int's end: one step a claim, a level or a buy cannot wrap them,
  // and the prices made of the buys (200 a buy) stay well inside an int.
  // The level index also counts the reward's thousands (one more every five levels), in an int.
  constexpr int32_t kCount = 100000000, kBuys = 1000000, kLevels = 1000000;
  struct Range {
    const char* name;
    int32_t UserData::*field;
    int32_t lo, hi;
  };
  static constexpr Range kRanges[] = {
      {"numFreeWarrior", &UserData::numFreeWarrior, 0, kBuys},
      {"numFreeArcher", &UserData::numFreeArcher, 0, kBuys},
      {"wasBoughtWarrior", &UserData::wasBoughtWarrior, 0, kBuys},
      {"wasBoughtArcher", &UserData::wasBoughtArcher, 0, kBuys},
      {"indexOfMonsterData", &UserData::indexOfMonsterData, 0, kLevels},
      {"numMeteoriteSkill", &UserData::numMeteoriteSkill, 0, kCount},
      {"numElectricBallSkill", &UserData::numElectricBallSkill, 0, kCount},
      {"numGameWin", &UserData::numGameWin, 0, kCount},
      {"gameIndex", &UserData::gameIndex, 1, kLevels},
      {"lastDay", &UserData::lastDay, -1, kCount},
      {"wasPurcharInToday", &UserData::wasPurcharInToday, 0, kCount},
      {"numKey", &UserData::numKey, 0, kCount},
  };
  static const UserData fresh;
  std::vector<std::string> changed;
  for (const Range& r : kRanges) {
    int32_t& v = this->*r.field;
    if (v >= r.lo && v <= r.hi) continue;
    changed.push_back(std::string(r.name) + " " + std::to_string(v));
    v = fresh.*r.field;
  }
  return changed;
}

void UserData::Save(engine::World& world) const {
  // The player's file unless a test records them.
  GameServices::Of(world).saves().Save(*this);
}
