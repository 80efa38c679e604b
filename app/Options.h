#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  bool offscreen = false;
  bool demo = false;
  std::string window = "540x960";
  int64_t frames = -1;
  double seconds = -1;
  int stepsPerFrame = 1;  // fixed 1/60 s steps per drawn frame
  double pixelRatio = 0;  // drawn pixels per window point at most; 0: the display's
  std::string screenshot;
  double at = -1;
  double fightAt = -1;
  bool autorun = false;
  std::vector<double> crashAt;  // --crash-at S: from S on, the pilot steers into the next deadly part
  bool autoplay = false;
  int levels = 0;  // --autoplay stops after this many levels; 0: no limit
  std::string stats;  // one JSON line per level played
  // --press NAME@SECONDS, in the order given.
  std::vector<std::string> press;
  std::string dataDir;
  uint64_t seed = 1;
  std::string logLevel = "info";
  std::string now;  // YYYY-MM-DDTHH:MM:SS, local: the clock of every 24-hour rule
  std::string ads;  // watch, close or fail; empty: the backend's default
  std::string quality;  // low, high or auto; empty: the one kept in the preferences (auto at first)
  double saveFaults = 0;  // share of profile saves made to fail (soak runs)
  std::string record;  // --record FILE
  std::string replay;  // --replay FILE
  std::vector<std::string> args;  // the command line, without the program's name and --record
  std::map<std::string, std::string> startFiles;  // for --record: the data folder's files at the start
};

}  // namespace app
