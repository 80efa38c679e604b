#pragma once
// One look of an on/off switch's track.
#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

struct SwitchLook {
  engine::ui::SpriteShape shape = engine::ui::SpriteShape::RoundedRect;
  engine::Color color = engine::Color::White();
};
