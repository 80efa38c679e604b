#pragma once
// Model tag: data only, no behaviour depends on it.
#include <string_view>

enum class MonsterRangeType { None = 0, Imp = 1, Shaman = 2, Spitter = 3, Wraith = 4, Lich = 5, Slime = 6, Harpy = 7, Beholder = 8, Dragon = 9 };

inline constexpr std::string_view kMonsterRangeTypeNames[] = {"None", "Imp", "Shaman", "Spitter", "Wraith", "Lich", "Slime", "Harpy", "Beholder", "Dragon"};
