#include "game/rewards/CharacterRewardDaily.h"

#include "game/core/GameConfigs.h"
#include "game/rewards/RewardBoard.h"

void CharacterRewardDaily::Initial() { Fill("Character"); }

// One hero, whatever the amount says.
void CharacterRewardDaily::GetReward() { RewardBoard::Place(world(), GameConfigs::HERO_MLV1_NAME, 1); }
