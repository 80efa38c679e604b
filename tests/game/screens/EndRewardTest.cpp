#include <gtest/gtest.h>

#include "game/screens/EndGameReward.h"

namespace {

struct RewardCase {
  int gameIndex;  // as the end screen reads it
  double reward;
  int winProgress;
  int loseProgress;
};

// Won level n: index n + 1. Lost level n: index n.
TEST(EndGameReward, RewardsAndProgressByLevelIndex) {
  const RewardCase cases[] = {
      {1, 0, 100, 0},      // lost level 1: nothing, 0 %
      {2, 1000, 20, 20},   // won level 1
      {3, 1100, 40, 40},   // lost level 3
      {6, 1464, 100, 0},   // won level 5 / lost level 6: 1000 x 1.1^4
      {7, 3221, 20, 20},   // won level 6: 2000 x 1.1^5
      {11, 4716, 100, 0},  // won level 10: 2000 x 1.1^9
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.gameIndex);
    EXPECT_EQ(EndGameReward::Reward(c.gameIndex), c.reward);
    EXPECT_EQ(EndGameReward::WinProgress(c.gameIndex), c.winProgress);
    EXPECT_EQ(EndGameReward::LoseProgress(c.gameIndex), c.loseProgress);
  }
}

TEST(EndGameReward, ChestAmountsFollowTheWarriorBasePrice) {
  EXPECT_EQ(EndGameReward::ChestAmountRange(0), std::make_pair(66, 132));   // 66..131
  EXPECT_EQ(EndGameReward::ChestAmountRange(1), std::make_pair(133, 266));  // 133..265
}

}  // namespace
