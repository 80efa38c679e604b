#pragma once
// One day of the seven-day hero calendar.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

enum class RewardList { Hero_M_Lv1 = 0, Hero_R_Lv2 = 1, Hero_M_Lv3 = 2, Hero_R_Lv3 = 3, Hero_M_Lv4 = 4, Hero_R_Lv4 = 5, Hero_M_Lv6 = 6 };

const char* RewardListName(RewardList r);

class RewardWeek : public engine::Component {
 public:
  // Marks a claimed day; its first child is the tick that pops on the claim.
  engine::GameObject* clear = nullptr;
  // The highlight of the day that can be claimed now.
  engine::GameObject* checkPoitn = nullptr;
  int amount = 1;
  std::vector<RewardList> rewardList;
};
