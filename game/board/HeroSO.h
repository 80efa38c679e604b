/*
 * An empty subclass of CharacterSO, adding a type but no members.
 */
#pragma once
#include "game/board/CharacterSO.h"

class HeroSO : public CharacterSO {};
