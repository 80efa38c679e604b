#pragma once
// Which of the game's own pictures shows a house ad's art name.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Sprite.h"

class AdArt {
 public:
  static engine::ui::SpriteShape ShapeFor(const std::string& art);
  static engine::Color ColorFor(const std::string& art);
};
