/*
 * Daily reward card for the meteorite skill, its type set on construction.
 */
#pragma once
#include "game/rewards/RewardDaily.h"

class MeteoSkillRewardDaily : public RewardDaily {
 public:
  MeteoSkillRewardDaily() { rewardType = RewardType::MeteoriteSkill; }
  void Initial() override;
  void GetReward() override;
};
