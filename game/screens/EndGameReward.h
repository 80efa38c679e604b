#pragma once
// The coins and the progress the end screens show, from the level index as the profile holds it when the
// screen opens (already advanced after a win, unchanged after a loss).
#include <utility>

struct EndGameReward {
  // GetRewardColorFriend(index - 1) x 1.1^(index - 2), the power in single precision, rounded half to even.
  static double Reward(int gameIndex);
  // Progress through the block of five levels after a win: the bar runs from - 20 to this (20..100).
  static int WinProgress(int gameIndex);
  // After a loss: the levels already won in the block (0..80).
  static int LoseProgress(int gameIndex);
  // Coins one chest may hold, [first, second): b up to 2b - 1 with b = warrior base price div 3.
  static std::pair<int, int> ChestAmountRange(int wasBoughtWarrior);
};
