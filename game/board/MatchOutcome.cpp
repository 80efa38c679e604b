/*
 * Turns a level into a coin reward that steps up every five levels.
 */
#include "game/board/MatchOutcome.h"

double MatchOutcome::GetRewardColorFriend(int level) {
  int k = level / 5;
  // Keeps level 5 at 1000; level 6 starts 2000.
  if (level % 5 == 0) k -= 1;
  return static_cast<double>(k * 1000 + 1000);
}
