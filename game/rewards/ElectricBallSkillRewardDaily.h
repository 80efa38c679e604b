/*
 * Daily reward card for the electric ball skill, its type set on construction.
 */
#pragma once
#include "game/rewards/RewardDaily.h"

class ElectricBallSkillRewardDaily : public RewardDaily {
 public:
  ElectricBallSkillRewardDaily() { rewardType = RewardType::ElectricBallSkill; }
  void Initial() override;
  void GetReward() override;
};
