#pragma once
// The end of a battle seen from the level: the base coin reward of the end screens.

class MatchOutcome {
 public:
  // 1000 x ceil(level / 5) for level >= 1; 0 for level 0.
  static double GetRewardColorFriend(int level);
};
