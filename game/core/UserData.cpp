#include "game/core/UserData.h"

#include "game/core/GameUtility.h"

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
  if (saveHook) {
    saveHook(*this);
  } else {
    GameUtility::SavePlayerData(*this);
  }
}
