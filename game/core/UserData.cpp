#include "game/core/UserData.h"

#include "game/core/GameUtility.h"
#include "game/core/GameServices.h"

void UserData::SetIsAgree(bool value) {
  isAgree = value;
  Save();
}

void UserData::SaveIndexOfMonsterData(int32_t id) {
  indexOfMonsterData = id;
  Save();
}

void UserData::SetFirstInGame(bool var) {
  firstInGame = var;
  Save();
}

std::vector<std::string> UserData::ResetOutOfRange() {
  // Far beyond any play, far below an int's end: one step a claim, a level or a buy cannot wrap them,
  // and the prices made of the buys (200 a buy) stay well inside an int.
  constexpr int32_t kCount = 100000000, kBuys = 1000000;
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
      {"indexOfMonsterData", &UserData::indexOfMonsterData, 0, kCount},
      {"numMeteoriteSkill", &UserData::numMeteoriteSkill, 0, kCount},
      {"numElectricBallSkill", &UserData::numElectricBallSkill, 0, kCount},
      {"numGameWin", &UserData::numGameWin, 0, kCount},
      {"gameIndex", &UserData::gameIndex, 1, kCount},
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

void UserData::Save() const {
  // The current world's profile saves (the player's file unless a test records them).
  GameServices::Current().saves().Save(*this);
}
