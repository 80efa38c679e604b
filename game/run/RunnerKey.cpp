/*
 * Turns the first touch on the key into one more key in the profile, with a sound and an effect.
 */
#include "game/run/RunnerKey.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

void RunnerKey::OnTrigger(engine::GameObject& /*toucher*/) {
  if (gameObject().IsDestroying()) return;
  const engine::Vec3 pos = transform().Position();
  gameObject().world().Destroy(&gameObject());
  // Capped at 3: with 2 keys the player gets the third, with 3 the count stays and the key is
  // still used up.
  if (GameManager* gm = GameManager::Instance(world())) gm->SetNumKey(std::min(gm->GetUserData().numKey + 1, 3));
  SoundManager::Play(world(), GameConfigs::RUNNER_COIN_COLLECT, 0.7f, true);
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world())) pool->GetVFX(pool->CoinCollect, pos);
}
