#pragma once
// What a unit model should look like. The catalogue maps its definitions to this; the art never
// reads unit names except a boss's own name, which picks the boss silhouette.
#include <string>

enum class UnitWeapon { Auto, Sword, Club, Axe, Mace, Bow, Gun, Staff, Wand };

struct UnitLook {
  bool hero = true;
  bool ranged = false;
  int level = 1;  // heroes 1..18, monsters 1..9
  bool boss = false;
  std::string bossName;  // "BlueBoss", "HuggyBoss", ... (unknown names fall back to "BlueBoss")
  UnitWeapon weapon = UnitWeapon::Auto;  // Auto: by side, combat type and level
  int variant = 0;        // alternative colour set of a line (0 = the usual one)
  bool animator = true;   // adds an Animator with the unit controller
  bool badge = true;      // level badge at the feet (never on bosses)
  bool particles = true;  // sparkles of fuses and auras (none where nothing draws)
  bool lowDetail = true;  // coarse copies of the meshes for when the unit is small on screen (none where nothing draws)
  bool drawn = true;      // false where nothing draws: no parts, only the anchors the unit code reads
};

// Names of the nine bosses, in catalogue order.
inline constexpr const char* kBossNames[9] = {"BlueBoss",   "HuggyBoss",     "KissyBoss",       "RedBoss",
                                              "WhittyBoss", "WhittyBoyBoss", "HuggyMarucoBoss", "RedBossLV2",
                                              "WhittyBossLV2"};
