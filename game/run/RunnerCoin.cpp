/*
 * Turns a touch on the coin into money, a sound and an effect, once per coin.
 */
#include "game/run/RunnerCoin.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/board/MatchManager.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/SoundManager.h"

// Rounds to a whole amount: a price of 100 gives 2.86 and pays 3, while one below 17.5 pays 0.
double RunnerCoin::Payment(double coinPrice) { return std::nearbyint(coinPrice / 35.0); }

void RunnerCoin::OnTrigger(engine::GameObject& /*toucher*/) {
  // Master and pets can touch the coin in the same step; the first touch marks it as destroying
  // and later ones stop here.
  if (gameObject().IsDestroying()) return;
  const engine::Vec3 pos = transform().Position();
  gameObject().world().Destroy(&gameObject());
  if (GameManager::Instance(world()) && MatchManager::Instance(world()))
    GameManager::Instance(world())->AddCoin(Payment(MatchManager::Instance(world())->coinPrice));
  SoundManager::Play(world(), GameConfigs::RUNNER_COIN_COLLECT, 0.7f, true);
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world())) pool->GetVFX(pool->CoinCollect, pos);
}
