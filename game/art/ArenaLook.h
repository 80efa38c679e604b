#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Math.h"

enum class ArenaTheme { Meadow, Desert, Snow, Volcano, Jungle };

struct ArenaLook {
  ArenaTheme theme = ArenaTheme::Meadow;
  uint32_t seed = 1;          // decoration layout
  bool decorations = true;
  float groundSize = 340;     // side of the square ground: past the fog, even at wide screens
};

// Colours a theme is made of; also the camera background for the map.
struct ArenaColors {
  engine::Color ground, groundAlt, tileLight, tileDark, border, borderTop, skyTop, skyBottom;
  engine::Color ambientSky, ambientEquator, ambientGround, sun;
  std::string backgroundHtml;  // "#RRGGBB", the map holder's colour text for this theme
};
