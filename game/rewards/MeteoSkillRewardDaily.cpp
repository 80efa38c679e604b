/*
 * A daily card that raises the player's meteorite skill count by one, whatever its amount.
 */
#include "game/rewards/MeteoSkillRewardDaily.h"

#include "game/core/GameManager.h"

void MeteoSkillRewardDaily::Initial() { Fill("Meteotite Skill"); }

void MeteoSkillRewardDaily::GetReward() {
  if (GameManager* gm = GameManager::Instance(world())) gm->SetNumMeteoriteSkill(gm->NumMeteoriteSkill() + 1);
}
