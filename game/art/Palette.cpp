/*
 * Turns levels into tiers and tiers into colours, clamping out-of-range input.
 */
#include "game/art/Palette.h"

#include <algorithm>

// Integer division gives levels 1-5, 6-9, 10-14 and 15 up.
int Palette::HeroTier(int level) { return std::clamp((level - 1) * 4 / 18, 0, 3); }

// Levels 1-3, 4-6 and 7 up.
int Palette::MonsterTier(int level) { return std::clamp((level - 1) / 3, 0, 2); }

Palette::Color Palette::Armour(int tier) {
  switch (std::clamp(tier, 0, 3)) {
    case 0: return Bronze;
    case 1: return Silver;
    case 2: return Gold;
    default: return Crystal;
  }
}

Palette::Color Palette::MonsterSkin(int tier, bool ranged) {
  switch (std::clamp(tier, 0, 2)) {
    case 0: return ranged ? Color::Hex(0x5EE07A) : MonsterGreen;
    case 1: return ranged ? Color::Hex(0xC070FF) : MonsterPurple;
    default: return ranged ? Color::Hex(0xFF6A3D) : MonsterRed;
  }
}

Palette::Color Palette::Grey(Color c) {
  // The weights add up to 1, so white stays white and greys keep their brightness.
  float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
  return {l, l, l, c.a};
}
