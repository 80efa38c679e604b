#pragma once
// The end of a battle seen from the level: the base coin reward of the end screens, and, until those
// screens exist, the reload into the next level (or the same one after a loss) a little after the end.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

class MatchOutcome : public engine::Component {
 public:
  // Seconds between the end of the battle and the reload (the survivors cheer meanwhile).
  float reloadAfter = 3.0f;
  bool reloadOnEnd = true;
  // SceneManager::ReloadActive unless set (tests).

  // 1000 x ceil(level / 5) for level >= 1; 0 for level 0.
  static double GetRewardColorFriend(int level);

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine ReloadLater();
  engine::Subscription end_;
};
