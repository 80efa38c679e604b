#pragma once
// Turns its object, after every update, to look the way the main camera looks.
#include "engine/core/Component.h"

class WorldSpriteHandler : public engine::Component {
 public:
  void LateUpdate() override;
};
