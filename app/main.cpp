// merge-rescue: the game, its headless runs and its tools.
#include <SDL.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/Options.h"
#include "app/Run.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"

namespace {

std::string DefaultDataDir() {
  char* p = SDL_GetPrefPath("Quillon", "MergeRescue");
  std::string out = p ? p : "./userdata";
  SDL_free(p);
  return out;
}

// The authored data next to the executable when installed, else the source tree's.
std::string FindAuthoredData(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::weakly_canonical(argv0, ec).parent_path();
  for (auto candidate : {exe / "data", exe / "../share/merge-rescue/data"})
    if (std::filesystem::exists(candidate / "sounds.json", ec)) return candidate.string();
  return MR_SOURCE_DATA_DIR;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "profile") return app::RunProfileCommand(argc - 1, argv + 1);

  app::Options opt;
  CLI::App cli{"Merge Rescue"};
  cli.add_flag("--headless", opt.headless, "No window; fixed 1/60 s frames as fast as possible");
  cli.add_flag("--offscreen", opt.offscreen, "Render without a display (screenshots)");
  cli.add_flag("--demo", opt.demo, "Show the engine demo scene");
  cli.add_option("--window", opt.window, "Window size WxH")->check([](const std::string& s) {
    int w = 0, h = 0;
    char x = 0;
    return std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) == 3 && (x == 'x' || x == 'X') && w >= 64 && h >= 64 &&
                   w <= 8192 && h <= 8192
               ? std::string()
               : std::string("expected WxH, e.g. 540x960");
  });
  cli.add_option("--frames", opt.frames, "Stop after N frames")->check(CLI::Range(1.0, 1e9));
  cli.add_option("--seconds", opt.seconds, "Stop after S seconds of game time")->check(CLI::Range(1.0, 1e9));
  cli.add_option("--screenshot", opt.screenshot, "Save a PNG of the frame at --at seconds, then exit");
  cli.add_option("--at", opt.at, "Game time of the screenshot")->check(CLI::Range(0.0, 1e9));
  cli.add_option("--fight-at", opt.fightAt,
                 "Press the fight button at this game time, once the run has reached the board (turns on --autorun)")
      ->check(CLI::Range(0.0, 1e9));
  cli.add_flag("--autorun", opt.autorun, "Let the pilot steer the master through the run");
  cli.add_option("--data-dir", opt.dataDir, "Persistent data folder");
  cli.add_option("--seed", opt.seed, "Random seed");
  cli.add_option("--log-level", opt.logLevel, "debug, info, warning, error or off")
      ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error", "off"}));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int code = cli.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (!opt.screenshot.empty() && opt.at < 0) opt.at = 0;
  if (opt.headless && opt.offscreen) {
    std::fprintf(stderr, "--headless and --offscreen exclude each other\n");
    return 2;
  }

  engine::LogLevel level = engine::LogLevel::Info;
  engine::Log::ParseLevel(opt.logLevel, level);
  engine::Log::SetLevel(level);
  engine::Random::InitState(opt.seed);
  std::string dataDir = opt.dataDir.empty() ? DefaultDataDir() : opt.dataDir;
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  if (ec) {
    std::fprintf(stderr, "cannot use data folder %s: %s\n", dataDir.c_str(), ec.message().c_str());
    return 2;
  }
  engine::Paths::SetPersistentDataPath(dataDir);
  engine::Paths::SetDataPath(FindAuthoredData(argv[0]));
  engine::Preferences::Load();
  return app::RunGame(opt);
}
