// The whole game headless, as the player bot plays it: 50 levels on each of three seeds, one process each,
// from a fresh profile. Reports game seconds (the levels' own lengths from --stats) per CPU second of the
// game's process. A seed whose stats do not hold up (a level missing or played twice, a result that is
// neither a win nor a loss, no game time) fails the benchmark instead of scoring.
// Run it on a few quiet cores: taskset -c 2-5 build/release/bench/game/whole_game_bench
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/BenchMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kLevels = 50;
constexpr int kSeeds[] = {1, 2, 3};

struct Played {
  double cpuSeconds = 0, gameSeconds = 0;
  int wins = 0;
  std::string error;
};

// Runs one seed and reads its stats back; the CPU time is the child's own, user and system.
Played Play(int seed, const fs::path& dir) {
  Played out;
  const fs::path stats = dir / "stats.jsonl";
  const std::string seedText = std::to_string(seed), levelsText = std::to_string(kLevels);
  const std::string data = (dir / "data").string(), statsText = stats.string();
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stdout);
    std::freopen((dir / "log").c_str(), "w", stderr);
    ::execl(MR_APP, MR_APP, "--headless", "--autoplay", "--levels", levelsText.c_str(), "--seed", seedText.c_str(),
            "--data-dir", data.c_str(), "--stats", statsText.c_str(), "--log-level", "warning", nullptr);
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  out.cpuSeconds = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec +
                   usage.ru_stime.tv_usec * 1e-6;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    out.error = "seed " + seedText + ": the game did not end cleanly (see " + (dir / "log").string() + ")";
    return out;
  }
  std::ifstream in(stats);
  std::string line;
  int played = 0;
  while (std::getline(in, line)) {
    const nlohmann::json row = nlohmann::json::parse(line, nullptr, false);
    if (row.is_discarded() || row.value("played", 0) != played + 1) {
      out.error = "seed " + seedText + ": stats line " + std::to_string(played + 1) + " is not the next level played";
      return out;
    }
    const std::string result = row.value("result", "");
    if (result != "won" && result != "lost") {
      out.error = "seed " + seedText + ": level result '" + result + "'";
      return out;
    }
    ++played;
    out.wins += result == "won";
    out.gameSeconds += row.value("level_seconds", 0.0);
  }
  if (played != kLevels || out.gameSeconds <= 0)
    out.error = "seed " + seedText + ": " + std::to_string(played) + " levels in the stats, not " + levelsText;
  return out;
}

void BM_WholeGame(benchmark::State& state) {
  const fs::path root = fs::temp_directory_path() / ("mr_whole_game_bench_" + std::to_string(::getpid()));
  for (auto _ : state) {
    double cpu = 0, game = 0;
    int wins = 0;
    for (int seed : kSeeds) {
      const fs::path dir = root / std::to_string(seed);
      fs::remove_all(dir);
      fs::create_directories(dir);
      const Played p = Play(seed, dir);
      if (!p.error.empty()) {
        state.SkipWithError(p.error.c_str());
        return;
      }
      cpu += p.cpuSeconds;
      game += p.gameSeconds;
      wins += p.wins;
      state.counters["game_s_per_cpu_s_seed" + std::to_string(seed)] = p.gameSeconds / p.cpuSeconds;
    }
    state.counters["game_s_per_cpu_s"] = game / cpu;
    state.counters["game_s"] = game;
    state.counters["cpu_s"] = cpu;
    state.counters["levels_won"] = wins;
  }
  fs::remove_all(root);
}
BENCHMARK(BM_WholeGame)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return mrbench::Main(argc, argv); }
