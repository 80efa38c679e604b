/*
 * Gives RangeAttack a separate type without changing its behaviour.
 */
#pragma once
#include "game/combat/RangeAttack.h"

class HeroRangeAttack : public RangeAttack {};
