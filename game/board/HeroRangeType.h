#pragma once
// Model tag: data only, no behaviour depends on it.
#include <string_view>

enum class HeroRangeType { None = 0, Archer = 1, Ranger = 2, Gunner = 3, Mage = 4, Sniper = 5, Witch = 6, Engineer = 7, Druid = 8, Sorcerer = 9 };

inline constexpr std::string_view kHeroRangeTypeNames[] = {"None", "Archer", "Ranger", "Gunner", "Mage", "Sniper", "Witch", "Engineer", "Druid", "Sorcerer"};
