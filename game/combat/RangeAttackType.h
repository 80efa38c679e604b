/*
 * Numbers the ranged attack kinds, with None as the zero value.
 */
#pragma once

enum class RangeAttackType { None = 0, SpiderMan = 1, Batman = 2, GreenArrow = 3, IronMan = 4, BeamLazer = 5 };
