/*
 * Separates close fighters, whose health CharacterStats reduces, from ranged ones.
 */
#pragma once

enum class CombatType { Melee = 0, Range = 1 };
