#pragma once
// Holds the hub only; the unit's behaviour lives in CharacterAttack.
#include "engine/core/Component.h"

class CharController;

class CharacterAI : public engine::Component {
 public:
  CharController* charController = nullptr;
};
