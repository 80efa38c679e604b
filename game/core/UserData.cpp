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

void UserData::Save(engine::World& world) const {
  // The player's file unless a test records them.
  GameServices::Of(world).saves().Save(*this);
}
