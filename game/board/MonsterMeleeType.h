#pragma once
// Model tag: data only, no behaviour depends on it.
#include <string_view>

enum class MonsterMeleeType { None = 0, Goblin = 1, Orc = 2, Troll = 3, Skeleton = 4, Werewolf = 5, Ogre = 6, Golem = 7, Minotaur = 8, Demon = 9 };

inline constexpr std::string_view kMonsterMeleeTypeNames[] = {"None", "Goblin", "Orc", "Troll", "Skeleton", "Werewolf", "Ogre", "Golem", "Minotaur", "Demon"};
