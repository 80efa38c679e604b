/*
 * Tells the two sides of a battle apart.
 */
#pragma once

enum class CharacterType { Hero = 0, Monster = 1 };
