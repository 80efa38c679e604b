#pragma once
// The game's colours: bright, saturated, a little warm. Colours are sRGB.
#include "engine/core/Math.h"

struct Palette {
  using Color = engine::Color;

  // Sides
  static constexpr Color HeroBlue = Color::Hex(0x2E86FF);
  static constexpr Color HeroTeal = Color::Hex(0x19C6C0);
  static constexpr Color HeroNavy = Color::Hex(0x1F3F8F);
  static constexpr Color MonsterGreen = Color::Hex(0x6BD13B);
  static constexpr Color MonsterPurple = Color::Hex(0xA054E8);
  static constexpr Color MonsterRed = Color::Hex(0xF0473A);

  // Skin, eyes, neutrals
  static constexpr Color Skin = Color::Hex(0xFFD2A8);
  static constexpr Color SkinShade = Color::Hex(0xF2B48A);
  static constexpr Color EyeWhite = Color::Hex(0xFFFFFF);
  static constexpr Color EyeDark = Color::Hex(0x20202E);
  static constexpr Color Blush = Color::Hex(0xFF8A9A);
  static constexpr Color Leather = Color::Hex(0x8A5A34);
  static constexpr Color Wood = Color::Hex(0xA8703F);
  static constexpr Color DarkWood = Color::Hex(0x6B4226);
  static constexpr Color Steel = Color::Hex(0xDCE6F2);
  static constexpr Color Bone = Color::Hex(0xF4EBD0);
  static constexpr Color Horn = Color::Hex(0xF6E7C1);
  static constexpr Color Cloth = Color::Hex(0x2A3350);

  // Armour tiers: bronze, silver, gold, crystal
  static constexpr Color Bronze = Color::Hex(0xD58A4A);
  static constexpr Color Silver = Color::Hex(0xC9D6E6);
  static constexpr Color Gold = Color::Hex(0xFFC629);
  static constexpr Color Crystal = Color::Hex(0x8FF3FF);

  // Effects
  static constexpr Color Spark = Color::Hex(0xFFF3A0);
  static constexpr Color Fire = Color::Hex(0xFF7A1A);
  static constexpr Color FireCore = Color::Hex(0xFFE066);
  static constexpr Color Heal = Color::Hex(0x5CFF7A);
  static constexpr Color Coin = Color::Hex(0xFFCC1F);
  static constexpr Color Laser = Color::Hex(0xFF3B6B);
  static constexpr Color Electric = Color::Hex(0x7FD8FF);
  static constexpr Color Magic = Color::Hex(0xC77DFF);
  static constexpr Color Smoke = Color::Hex(0xF2F0EC);
  static constexpr Color TextYellow = Color::Hex(0xFFE23A);

  // Board highlight
  static constexpr Color CellFree = Color::Hex(0x4CFF6A);
  static constexpr Color CellMerge = Color::Hex(0xFFE03A);
  static constexpr Color CellForbidden = Color::Hex(0xFF3B3B);

  // Tier 0..3 of a hero level 1..18, or of a monster level 1..9.
  static int HeroTier(int level);
  static int MonsterTier(int level);
  static Color Armour(int tier);
  // Side colour of a monster line by tier: goblin green, orc purple, demon red.
  static Color MonsterSkin(int tier, bool ranged);

  static Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
  static Color Scale(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }
  static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
  static Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
  // Luminance grey of a colour, for the dead look.
  static Color Grey(Color c);
};
