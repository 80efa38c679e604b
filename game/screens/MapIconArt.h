#pragma once
// The arena icons of the end screens: a tinted badge and the arena's name, from the map's icon name.
#include <string>

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

struct MapIconArt {
  static void Show(engine::ui::Image* badge, engine::ui::Text* caption, const std::string& icon);
};
