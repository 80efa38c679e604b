#pragma once
#include "game/combat/Arraw.h"

// An Arraw with the magic-circle sound.
class MagicCircle : public Arraw {
 protected:
  void OnStart() override;
};
