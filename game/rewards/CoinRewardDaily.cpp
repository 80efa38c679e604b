/*
 * A daily card that adds its amount to the player's coins when claimed.
 */
#include "game/rewards/CoinRewardDaily.h"

#include "game/core/GameManager.h"

void CoinRewardDaily::Initial() { Fill("coins"); }

void CoinRewardDaily::GetReward() {
  if (GameManager::Instance(world())) GameManager::Instance(world())->AddCoin(amount);
}
