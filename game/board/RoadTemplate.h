#pragma once
// A run-phase road as authored: the spline's control points and the goal where the run ends.
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct RoadTemplate {
  std::string name;
  std::vector<engine::Vec3> points;
  engine::Vec3 goal;
  float width = 12;
};
