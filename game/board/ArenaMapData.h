#pragma once
// One arena map as authored: its look and the points the level uses.
#include <string>

#include "engine/core/Math.h"

struct ArenaMapData {
  std::string name;
  std::string color;       // camera background, HTML colour
  std::string icon;        // picture key of the map icon
  engine::Color ground;    // board and floor tint
  engine::Color accent;    // props and trims
  engine::Vec3 masterPosition;
  std::string runMaterial;  // road material key; empty keeps the road's own
};
