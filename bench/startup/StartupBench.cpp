// Start-up of the game itself, offscreen, from outside: three launches each, as a returning player (profile,
// consent and painted sprites on a warm disk) and as a first start (an empty data folder). Prints
//   <case> first frame: min/median/max X/Y/Z ms
//   <case> board ready: min/median/max X/Y/Z ms
// from the lines the game logs at debug level. A launch that does not reach the board, or a returning one
// that paints its sprites again, fails the benchmark instead of scoring.
// Run it on a few quiet cores: taskset -c 2-5 build/release/bench/startup/startup_bench
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/BenchMain.h"

namespace fs = std::filesystem;

namespace {

struct Launch {
  int code = -1;
  std::string log;
};

Launch Run(const std::vector<std::string>& args, const fs::path& logFile) {
  std::string cmd = std::string("'") + MR_APP + "'";
  for (const auto& a : args) cmd += " '" + a + "'";
  cmd += " </dev/null >'" + logFile.string() + "' 2>&1";
  Launch l;
  const int status = std::system(cmd.c_str());
  l.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(logFile);
  std::stringstream ss;
  ss << in.rdbuf();
  l.log = ss.str();
  return l;
}

double Figure(const std::string& log, const std::string& name) {
  const size_t at = log.find(name + ": ");
  return at == std::string::npos ? -1 : std::atof(log.c_str() + at + name.size() + 2);
}

std::string Spread(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  char buf[96];
  std::snprintf(buf, sizeof buf, "min/median/max %.0f/%.0f/%.0f ms", v.front(), v[v.size() / 2], v.back());
  return buf;
}

fs::path Scratch() {
  fs::path p = fs::temp_directory_path() / ("startup-bench-" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p;
}

// A returning player: consent given and the first level set up (headless, the pilot agreeing), then one
// offscreen launch that paints the sprites and warms the disk.
bool PrepareReturning(const fs::path& dir, std::string* why) {
  Launch made = Run({"--headless", "--seconds", "3", "--fight-at", "100", "--data-dir", dir.string()}, dir / "log");
  Launch warm = Run({"--offscreen", "--seconds", "2", "--log-level", "debug", "--data-dir", dir.string()}, dir / "log");
  if (made.code != 0 || warm.code != 0 || !fs::exists(dir / "sprite-atlas.cache")) {
    *why = "could not prepare a returning player: " + made.log + warm.log;
    return false;
  }
  fs::remove(dir / "log");
  return true;
}

void Measure(benchmark::State& state, bool returning) {
  const fs::path root = Scratch();
  const fs::path prepared = root / "prepared";
  fs::create_directories(prepared);
  std::string why;
  if (returning && !PrepareReturning(prepared, &why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  std::vector<double> first, board;
  for (auto _ : state) {
    for (int run = 0; run < 3; ++run) {
      const fs::path dir = root / ("run" + std::to_string(run));
      fs::remove_all(dir);
      fs::copy(prepared, dir, fs::copy_options::recursive);
      // A first start agrees to the consent through the pilot; its wait on the player is not start-up.
      Launch l = Run({"--offscreen", "--seconds", "3", "--fight-at", "100", "--log-level", "debug", "--data-dir",
                      dir.string()},
                     root / "log");
      const double f = Figure(l.log, "first frame"), b = Figure(l.log, "board ready");
      const bool painted = l.log.find("Sprite atlas painted") != std::string::npos;
      if (l.code != 0 || f < 0 || b < 0 || (returning && painted) || (!returning && !painted)) {
        state.SkipWithError(("a launch did not start as it should:\n" + l.log).c_str());
        fs::remove_all(root);
        return;
      }
      first.push_back(f);
      board.push_back(b);
    }
  }
  const char* name = returning ? "returning" : "first start";
  std::printf("%s first frame: %s\n%s board ready: %s\n", name, Spread(first).c_str(), name, Spread(board).c_str());
  std::sort(first.begin(), first.end());
  std::sort(board.begin(), board.end());
  state.counters["first_frame_ms_median"] = first[first.size() / 2];
  state.counters["board_ready_ms_median"] = board[board.size() / 2];
  fs::remove_all(root);
}

void BM_StartReturningPlayer(benchmark::State& state) { Measure(state, true); }
void BM_StartFirstEver(benchmark::State& state) { Measure(state, false); }

}  // namespace

BENCHMARK(BM_StartReturningPlayer)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartFirstEver)->Iterations(1)->Unit(benchmark::kMillisecond);

MR_BENCHMARK_MAIN();
