/*
 * Turns calendar entries into the hero names used to place units, so these strings must match the
 * hero data.
 */
#include "game/rewards/RewardWeek.h"

const char* RewardListName(RewardList r) {
  switch (r) {
    case RewardList::Hero_M_Lv1: return "Hero_M_Lv1";
    case RewardList::Hero_R_Lv2: return "Hero_R_Lv2";
    case RewardList::Hero_M_Lv3: return "Hero_M_Lv3";
    case RewardList::Hero_R_Lv3: return "Hero_R_Lv3";
    case RewardList::Hero_M_Lv4: return "Hero_M_Lv4";
    case RewardList::Hero_R_Lv4: return "Hero_R_Lv4";
    case RewardList::Hero_M_Lv6: return "Hero_M_Lv6";
  }
  // Reached only by a value outside the enum.
  return "Hero_M_Lv1";
}
