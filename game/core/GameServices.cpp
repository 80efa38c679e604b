/*
 * Fills every slot with its default service and makes a world's GameServices the first time it is
 * asked for.
 */
#include "game/core/GameServices.h"

#include "engine/core/World.h"
#include "game/core/GameUtility.h"

void ProfileSaves::Save(const UserData& data) { GameUtility::SavePlayerData(data); }

GameServices::GameServices() { Reset(); }
GameServices::~GameServices() = default;

// Leaves no slot null, which the accessors rely on. The old services are destroyed, so references
// to them must not be kept across a call.
void GameServices::Reset() {
  feedback_ = std::make_unique<Feedback>();
  analytics_ = std::make_unique<Analytics>();
  ads_ = std::make_unique<Ads>();
  camera_ = std::make_unique<CameraEffects>();
  catalogue_ = std::make_unique<Catalogue>();
  board_ = std::make_unique<Board>();
  layout_ = std::make_unique<BoardLayout>();
  tutorial_ = std::make_unique<Tutorial>();
  clock_ = std::make_unique<Clock>();
  looks_ = std::make_unique<Looks>();
  saves_ = std::make_unique<ProfileSaves>();
}

GameServices& GameServices::Of(engine::World& world) {
  if (auto* s = world.Find<GameServices>()) return *s;
  return world.Emplace<GameServices>();
}

