// Level set-up of a full board: 15 saved heroes and 15 generated monsters, from the scene's first frame
// until every unit has registered and both layouts are saved. Baseline: the same frames with 30 bare unit
// objects (no catalogue, no grid, no saves).
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/World.h"
#include "game/board/BoardData.h"
#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"

namespace {

// Times how long a full board takes to set up and compares it with 30 bare objects. Each benchmark
// builds a fresh World with the timer paused, fills it and steps it three frames with the timer
// running, then destroys it with the timer paused again. Recorder copies each benchmark's time per
// iteration into these two globals, and main divides one by the other once all runs are over. Both
// benchmarks register kMillisecond, so the values held here are milliseconds.
double g_setUpNs = 0, g_baselineNs = 0;

// Points the process-wide paths at a folder named by process id, so parallel runs don't share
// saves. Keep it alive for the whole benchmark: its destructor deletes the folder.
struct Folder {
  Folder() {
    path = std::filesystem::temp_directory_path() / ("mr_board_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    engine::Paths::SetPersistentDataPath(path.string());
    engine::Paths::SetDataPath(MR_DATA_DIR);
    GameUtility::SetPersistentDataPath(path.string());
    LogUtils::isLogged = false;
  }
  ~Folder() { std::filesystem::remove_all(path); }
  std::filesystem::path path;
};

// Loaded once, on the first call; a failed load ends the process, so callers never see a partial
// catalogue.
const BoardData& Data() {
  static const BoardData data = [] {
    std::string error;
    auto d = BoardData::Load(MR_DATA_DIR, error);
    if (!d) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return std::move(*d);
  }();
  return data;
}

void FullBoard(engine::World& world) {
  GameManager* gm = world.CreateObject("GameManager")->AddComponent<GameManager>();
  gm->SetEnabled(false);
  UserData& d = gm->GetUserData();
  d.gameIndex = 33;  // generated, not a fifth or tenth level
  d.indexOfMonsterData = 0;
  // The three lists are optionals and must exist before the pushes below. They run in parallel:
  // entry i of each describes one hero.
  d.chessNames.emplace();
  d.chess_XBoard.emplace();
  d.chess_YBoard.emplace();
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      // A checkerboard over 5 x 3 cells: (0,0) gives Hero_M and (1,0) Hero_R, 8 and 7 in all.
      d.chessNames->push_back((x + y) % 2 ? "Hero_R_Lv6" : "Hero_M_Lv6");
      d.chess_XBoard->push_back(x);
      d.chess_YBoard->push_back(y);
    }
  world.CreateObject("ChessCreater")->AddComponent<ChessCreater>()->characterSOs = Data().units;
  world.CreateObject("LevelManager")->AddComponent<LevelManager>()->levelDatas = Data().levels;
  engine::GameObject* go = world.CreateObject("MatchManager");
  // Kept inactive until randomRange is replaced, so the component has it before activation.
  go->SetActive(false);
  go->AddComponent<MatchManager>()->randomRange = [](int, int hi) { return hi - 1; };  // 15 monsters
  go->SetActive(true);
}

void BM_LevelSetUpFullBoard(benchmark::State& state) {
  Folder folder;
  // Loads the catalogue before the loop, keeping file reading out of the first iteration's time.
  Data();
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    state.ResumeTiming();
    FullBoard(*world);
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
    state.PauseTiming();
    if (MatchManager::Instance(*world)->herosInMatch.size() != 15 || MatchManager::Instance(*world)->monstersInMatch.size() != 15)
      state.SkipWithError("board not full");
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LevelSetUpFullBoard)->Unit(benchmark::kMillisecond);

void BM_BaselineThirtyBareUnits(benchmark::State& state) {
  Folder folder;
  for (auto _ : state) {
    state.PauseTiming();
    auto world = std::make_unique<engine::World>();
    state.ResumeTiming();
    for (int i = 0; i < 30; ++i) world->CreateObject("Unit")->AddComponent<engine::Component>();
    for (int i = 0; i < 3; ++i) world->Step(1.0f / 60);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_BaselineThirtyBareUnits)->Unit(benchmark::kMillisecond);

class Recorder : public benchmark::ConsoleReporter {
 public:
  Recorder() : ConsoleReporter(mrbench::ConsoleOptions()) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      // Adjusted time is per iteration in the registered unit: 60 ms over 20 iterations stores
      // 3.0.
      if (r.run_name.function_name == "BM_LevelSetUpFullBoard") g_setUpNs = r.GetAdjustedRealTime();
      if (r.run_name.function_name == "BM_BaselineThirtyBareUnits") g_baselineNs = r.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  mrbench::Initialize(&argc, &argv);
  Recorder reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // A benchmark left out by a filter leaves its global at 0, which skips the summary and avoids
  // dividing by zero.
  if (g_baselineNs > 0 && g_setUpNs > 0)
    std::printf("level set-up of a full board (15 heroes, 15 monsters): %.3f ms, %.1f x the bare-object baseline\n",
                g_setUpNs, g_setUpNs / g_baselineNs);
  benchmark::Shutdown();
}
