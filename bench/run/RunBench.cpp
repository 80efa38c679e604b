// A headless run of the main scene at 60 frames a second with the pilot steering, from the first frame
// to the goal: CPU time per frame, mean and worst. Baseline: the same scene with the master waiting at
// the start for as many frames. The frames after the goal save the board (a durable write each) and are
// reported apart.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/LineUp.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/run/RunAssembly.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/MainScene.h"

namespace {

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct Level {
  explicit Level(int index) {
    dir = bench::OpenProfileFolder("mr_runbench_");
    UserData d = GameUtility::LoadPlayerData();
    d.gameIndex = index;
    d.chessNames = std::vector<NullableString>{"Hero_M_Lv1"};
    d.chess_XBoard = std::vector<int32_t>{2};
    d.chess_YBoard = std::vector<int32_t>{0};
    GameUtility::SavePlayerData(d);
    world = std::make_unique<engine::World>();
    engine::Random::Of(*world).InitState(7);
    engine::InputSystem::Attach(*world);
    engine::ui::UiSystem::Attach(*world);
    engine::TweenManager::Attach(*world);
    engine::AnimatorSystem::Attach(*world);
    world->CreateObject("GameManager")->AddComponent<GameManager>()->SetEnabled(false);
    BuildMainScene(*world);
    for (int i = 0; i < 10; ++i) world->Step(1.0f / 60);
  }
  ~Level() {
    world.reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
  std::unique_ptr<engine::World> world;
};

void Run(benchmark::State& state, bool pilot) {
  const int level = static_cast<int>(state.range(0));
  double cpu = 0, worst = 0, worstRun = 0, worstHandOver = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto l = std::make_unique<Level>(level);
    ZuboMasterManager* master = ZuboMasterManager::Instance(*l->world);
    if (pilot) RunAssembly::AddPilot(*master);
    state.ResumeTiming();
    // To the goal, and one more second while the pets walk onto the board.
    int after = 60;
    for (int f = 0; f < 60 * 40 && after > 0 && !master->isDeath; ++f) {
      if (master->isSuccessRun) --after;
      const double t0 = CpuSeconds();
      l->world->Step(1.0f / 60);
      const double t = CpuSeconds() - t0;
      worst = std::max(worst, t);
      (master->isSuccessRun ? worstHandOver : worstRun) = std::max(master->isSuccessRun ? worstHandOver : worstRun, t);
      cpu += t;
      ++frames;
    }
    state.PauseTiming();
    const bool arrived = master->isSuccessRun;
    l.reset();
    state.ResumeTiming();
    if (pilot && !arrived) state.SkipWithError("the pilot did not reach the goal");
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["mean_ms"] = frames ? cpu / static_cast<double>(frames) * 1e3 : 0;
  state.counters["worst_ms"] = worst * 1e3;
  // Running on the road, and the second after the goal (each pet arriving saves the board, durably).
  state.counters["worst_road_ms"] = worstRun * 1e3;
  state.counters["worst_goal_ms"] = worstHandOver * 1e3;
}

void BM_RunWithPilot(benchmark::State& state) { Run(state, true); }
void BM_WaitingAtTheStart(benchmark::State& state) { Run(state, false); }

}  // namespace

// Level 1 is the shortest road, level 7 the longest with every obstacle kind.
BENCHMARK(BM_RunWithPilot)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WaitingAtTheStart)->Arg(1)->Arg(7)->Unit(benchmark::kMillisecond)->Iterations(3);
MR_BENCHMARK_MAIN()
