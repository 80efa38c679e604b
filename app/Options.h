#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool offscreen = false;
  bool demo = false;
  std::string window = "540x960";
  int64_t frames = -1;
  double seconds = -1;
  std::string screenshot;
  double at = -1;
  double fightAt = -1;
  std::string dataDir;
  uint64_t seed = 1;
  std::string logLevel = "info";
  // --press NAME@S: the named button is pressed at game time S.
  std::vector<std::pair<std::string, double>> presses;
  std::string ads;  // watch, close or fail; empty: the backend's default
};

}  // namespace app
