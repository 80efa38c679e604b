/*
 * A daily card that raises the player's electric ball skill count by one, whatever its amount.
 */
#include "game/rewards/ElectricBallSkillRewardDaily.h"

#include "game/core/GameManager.h"

void ElectricBallSkillRewardDaily::Initial() { Fill("Electric Ball Skill"); }

void ElectricBallSkillRewardDaily::GetReward() {
  if (GameManager* gm = GameManager::Instance(world())) gm->SetNumElectricBallSkill(gm->NumElectricBallSkill() + 1);
}
