/*
 * Turns the first touch of a coin into money, a sound and a pooled effect.
 */
#include "game/run/RunnerCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/board/MatchManager.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

// Rounds to a whole number: a price of 100 gives 2.857 and pays 3, a price of 17 gives 0.486 and
// pays nothing.
double RunnerCoin::Payment(double coinPrice) { return std::nearbyint(coinPrice / 35.0); }

void RunnerCoin::OnTrigger(engine::GameObject& /*toucher*/) {
  // A second toucher may arrive while the coin is being destroyed, and must not be paid again.
  if (gameObject().IsDestroying()) return;
  const engine::Vec3 pos = transform().Position();
  gameObject().world().Destroy(&gameObject());
  if (GameManager::Instance && MatchManager::Instance)
    GameManager::Instance->AddCoin(Payment(MatchManager::Instance->coinPrice));
  SoundManager::Play(GameConfigs::RUNNER_COIN_COLLECT, 0.7f, true);
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance) pool->GetVFX(pool->CoinCollect, pos);
}
