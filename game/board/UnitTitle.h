#pragma once
// The name a player reads for a unit kind: "Hero_M_Lv3" is "Warrior Lv 3", "RedBossLV2" is "Red Boss II".
// Unit names stay the keys of the data and the profile; every card and popup writes this instead.
#include <string>
#include <string_view>

class UnitTitle {
 public:
  static std::string Of(std::string_view unitName);
};
