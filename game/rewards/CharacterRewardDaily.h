/*
 * A daily reward that puts a hero on the board and so asks for a free cell.
 */
#pragma once
#include "game/rewards/RewardDaily.h"

class CharacterRewardDaily : public RewardDaily {
 public:
  CharacterRewardDaily() { rewardType = RewardType::Character; }
  void Initial() override;
  void GetReward() override;
  /* Makes the claim screen look for room before it calls GetReward. */
  bool NeedsCell() const override { return true; }
};
