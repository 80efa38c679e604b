/*
 * Derives the end screens' coins and progress from the level index by arithmetic alone, with no
 * state.
 */
#include "game/screens/EndGameReward.h"

#include <cmath>

#include "engine/core/Math.h"
#include "game/board/MatchOutcome.h"

double EndGameReward::Reward(int gameIndex) {
  const double base = MatchOutcome::GetRewardColorFriend(gameIndex - 1);
  const float power = std::pow(1.1f, static_cast<float>(gameIndex - 2));
  return engine::math::RoundHalfEven(base * static_cast<double>(power));
}

// Index 6 gives (6 - 1) % 5 = 0, shown as 100 after a win; index 4 gives 60.
int EndGameReward::WinProgress(int gameIndex) {
  const int p = LoseProgress(gameIndex);
  return p == 0 ? 100 : p;
}

int EndGameReward::LoseProgress(int gameIndex) {
  int m = (gameIndex - 1) % 5;
  // The remainder keeps its sign in C++, so an index below 1 is wrapped into 0..4.
  if (m < 0) m += 5;
  return m * 20;
}

std::pair<int, int> EndGameReward::ChestAmountRange(int wasBoughtWarrior) {
  const int price = wasBoughtWarrior * 200 + 200;
  const int b = price / 3;
  return {b, 2 * b};
}
