#pragma once
#include <cstdint>
#include <string>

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
  bool autorun = false;
  std::string dataDir;
  uint64_t seed = 1;
  std::string logLevel = "info";
};

}  // namespace app
