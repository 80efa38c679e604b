#pragma once
// The arena maps and run-phase roads in play order, loaded by name ("Map_Holder" is data/maps.json).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "game/board/ArenaMapData.h"
#include "game/board/RoadTemplate.h"

class MapHolder {
 public:
  std::vector<std::string> colorStrings;  // parallel to mapFres
  std::vector<engine::Template> mapFres;
  std::vector<engine::Template> runRoadPrefs;

  // The authored records the templates are built from.
  std::vector<ArenaMapData> maps;
  std::vector<RoadTemplate> roads;

  // The art layer dresses a map (floor, props, board plane mesh) and the run phase builds a road
  // (spline, RunRoad); without them the templates are bare placeholders with the named children.

  // Loads the resource of that name from the data folder; nothing (and `error`) when it is missing or bad.
  static std::optional<MapHolder> Load(const std::string& name, std::string& error);
  static std::optional<MapHolder> LoadFile(const std::string& path, std::string& error);
};
