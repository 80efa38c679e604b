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

void UserData::Save() const {
  // The current world's profile saves (the player's file unless a test records them).
  GameServices::Current().saves().Save(*this);
}
