#pragma once
// The content of the roads (data/roads.json): checkpoints and items per road name, checked at load.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "game/run/RoadItem.h"

class RoadLayout {
 public:
  std::string name;
  std::vector<double> checkpoints;
  std::vector<RoadItem> items;

  // Every road of the file by name; nothing (and `error` naming file, entry and field) when it is bad.
  // `unitNames`, when not empty, are the catalogue's names the gates may cage.
  static std::optional<std::map<std::string, RoadLayout>> LoadFile(const std::string& path,
                                                                   const std::vector<std::string>& unitNames,
                                                                   std::string& error);
  // data/roads.json, loaded once; null (logged) when bad.
  static const std::map<std::string, RoadLayout>* Shared();
  static const std::vector<std::string>& KindNames();
};
