/*
 * A daily reward paid in coins; NeedsCell is left to the base class.
 */
#pragma once
#include "game/rewards/RewardDaily.h"

class CoinRewardDaily : public RewardDaily {
 public:
  CoinRewardDaily() { rewardType = RewardType::Coin; }
  void Initial() override;
  void GetReward() override;
};
