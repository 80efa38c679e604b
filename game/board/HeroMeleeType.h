#pragma once
// Model tag: data only, no behaviour depends on it.
#include <string_view>

enum class HeroMeleeType { None = 0, Knight = 1, Samurai = 2, Viking = 3, Paladin = 4, Gladiator = 5, Ninja = 6, Spartan = 7, Berserker = 8, Titan = 9 };

inline constexpr std::string_view kHeroMeleeTypeNames[] = {"None", "Knight", "Samurai", "Viking", "Paladin", "Gladiator", "Ninja", "Spartan", "Berserker", "Titan"};
