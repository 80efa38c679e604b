// Headless 15-against-15 battles at 60 frames a second of game time, on one thread. Reports simulated
// seconds per CPU second (battles played as the game plays them, without timers) and the CPU time of the
// worst frame and the shares of navigation and physics (from one more battle, with the engines' timers and
// a CPU clock read around each frame), and fails when a battle's outcome fingerprint differs from the one
// recorded (a faster run that plays a different battle does not score).
//  - BM_Battle15v15: the game's own battle, the main scene as --headless builds it (arena, board,
//    interface, units from the catalogue and the level generator) with the line-up below; five runs of five
//    battles, reported each and as median, min and max;
//  - BM_BoardBattle15v15: the bare battle board with hand-placed monsters of every projectile kind;
//  - BM_Baseline_IdleBoard: the bare board's frames before the fight starts (units idle).
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"
#include "bench/LineUp.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <filesystem>
#include <unistd.h>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/services/haptics/RecordingHaptics.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/art/UnitAnimatorController.h"
#include "game/board/BoardData.h"
#include "game/board/ChessCreater.h"
#include "game/board/LevelManager.h"
#include "game/board/MatchManager.h"
#include "game/board/MonsterName.h"
#include "game/board/UnitAssembly.h"
#include "game/combat/BattleUnit.h"
#include "game/combat/CharacterStats.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/combat/ProjectileTemplates.h"
#include "game/core/EvenManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameUtility.h"
#include "game/core/RecordingCatalogue.h"
#include "game/feedback/SoundManager.h"
#include "game/run/RunAssembly.h"
#include "game/run/RunPilot.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/FirstStartPilot.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/PrivacyAddresses.h"
#include "tests/game/combat/GameWorld.h"

namespace {

using bench::kMonsters;
using bench::Placed;

const BoardData& Data() {
  static const BoardData data = [] {
    std::string error;
    return BoardData::Load(MR_DATA_DIR, error).value();
  }();
  return data;
}

MonsterName Named(const std::string& n) {
  for (size_t i = 0; i < std::size(kMonsterNameNames); ++i)
    if (kMonsterNameNames[i] == n) return static_cast<MonsterName>(i);
  return MonsterName::Monster_M_Lv1;
}

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

struct Battle {
  Battle() {
    engine::Paths::SetDataPath(MR_DATA_DIR);
    LogUtils::isLogged = false;
    engine::World& w = *g.world;
    GameServices::Of(w).Use<RecordingCatalogue>().controller = UnitAnimatorController::Get();
    UserData& d = g.gm->GetUserData();
    d.gameIndex = 2;
    bench::PlaceHeroes(d);
    engine::PhysicsWorld::Attach(w);
    engine::TweenManager::Attach(w);
    BattleUnit::BuildNavMesh(w, {-10, 0, -14}, {10, 0, 14}, 0);
    BattleUnit::AddGround(w, {-10, 0, -14}, {10, 0, 14}, 0);
    w.CreateObject("EvenManager")->AddComponent<EvenManager>();
    w.CreateObject("ObjectPooler")->AddComponent<ObjectPoolerManager>();
    auto* catalogue = w.CreateObject("ChessCreater")->AddComponent<ChessCreater>();
    catalogue->characterSOs = Data().units;
    UnitAssembly::Install(*catalogue);
    auto* levels = w.CreateObject("LevelManager")->AddComponent<LevelManager>();
    levels->levelDatas = {LevelData{"1", 0, {}}, LevelData{"2", 0, {}}};
    for (const Placed& m : kMonsters) levels->levelDatas[1].monsters.push_back({Named(m.name), m.x, m.y});
    mm = w.CreateObject("MatchManager")->AddComponent<MatchManager>();
    g.Step(2);
    // Tougher units keep projectiles flying for most of a minute.
    for (auto* list : {&mm->herosInMatch, &mm->monstersInMatch})
      for (CharacterStats* u : *list) u->health = u->maxHealth = u->maxHealth * 3;
  }
  void Fight() {
    EvenManager::OnGameStarted(*g.world).Raise();
    g.gm->MatchStarted();
  }
  gametest::GameWorld g;
  MatchManager* mm = nullptr;
};

// The game's battle: the main scene as a --headless run builds it (the loading scene first, then the
// main scene from a saved profile), the fight pressed once the units have taken their places.
struct GameBattle {
  // The bench line-up above on a level whose monsters the level generator picks (MR_BATTLE_LEVEL
  // picks another; its fingerprint is then not checked).
  static inline int kLevel = 30;

  GameBattle() {
    dir = bench::OpenProfileFolder("mr_battle_");
    UserData d = GameUtility::LoadPlayerData();
    d.gameIndex = kLevel;
    d.firstInGame = false;
    bench::PlaceHeroes(d);
    GameUtility::SavePlayerData(d);

    // What app/Run.cpp sets up for --headless, in its order.
    engine::ads::AdConfig adConfig;
    adConfig.watchMode = engine::ads::AdWatchMode::Instant;
    std::string why;
    engine::ads::LocalAdServices::LoadConfig(engine::Paths::DataPath(), engine::Paths::PersistentDataPath(), adConfig, &why);
    world = std::make_unique<engine::World>();
    engine::Random::Of(*world).InitState(0);
    engine::Screen::Of(*world).SetSize(540, 960);
    engine::InputSystem::Attach(*world);
    engine::ui::UiSystem::Attach(*world);
    auto& mixer = world->Emplace<engine::audio::Mixer>();
    mixer.Open(std::make_unique<engine::audio::HeadlessAudioBackend>(/*keepSamples=*/false));  // as --headless
    mixer.SetTimeSource([w = world.get()] { return engine::Time::Of(*w).Elapsed(); });
    sounds.Load(engine::Paths::DataPath());
    SoundManager::library = &sounds;
    PrivacyAddresses::SetShared(PrivacyAddresses::Load(engine::Paths::DataPath(), &why));
    haptics.SetTimeSource([w = world.get()] { return engine::Time::Of(*w).Elapsed(); });
    engine::services::Haptics::Lend(*world, &haptics);
    engine::TweenManager::Attach(*world);
    engine::AnimatorSystem::Attach(*world);
    engine::SceneManager::Of(*world);
    auto& ads = world->Emplace<engine::ads::LocalAdServices>(engine::Preferences::Of(*world), adConfig);
    ads.network.Attach(*world);
    RegisterGameScenes(*world);
    engine::SceneManager::Of(*world).LoadSceneNow("Loading");
    firstStart.pressFight = false;
    // The fight is pressed as --fight-at 0 presses it: once the units have taken their places.
    for (int f = 0; f < 60 * 120 && !Fought(); ++f) {
      SetUpStep();
      GameStartUIHandler* start = GamePlayUIController::Instance(*world) ? GamePlayUIController::Instance(*world)->gameStartUIHandler : nullptr;
      if (Ready() && start && start->IsOpen() && FirstStartPilot::ReadyToFight(*world) && !start->Fought()) start->StartBtn();
    }
    if (!Fought()) return;
    mm = MatchManager::Instance(*world);
    gm = GameManager::Instance(*world);
  }
  ~GameBattle() {
    world.reset();
    SoundManager::library = nullptr;
    std::filesystem::remove_all(dir);
  }
  void SetUpStep() {
    world->Get<engine::audio::Mixer>().Advance(1.0 / 60);
    firstStart.Step(*world);
    // The run phase before the board plays itself, as with --fight-at.
    ZuboMasterManager* master = ZuboMasterManager::Instance(*world);
    if (master && !master->GetComponent<RunPilot>()) RunAssembly::AddPilot(*master);
    world->Step(1.0f / 60);
  }
  bool Fought() const {
    GamePlayUIController* router = GamePlayUIController::Instance(*world);
    return router && router->gameStartUIHandler && router->gameStartUIHandler->Fought();
  }
  bool Ready() const {
    MatchManager* board = MatchManager::Instance(*world);
    return board && GameManager::Instance(*world) && !board->herosInMatch.empty() && !board->monstersInMatch.empty();
  }
  // Not inlined, so a profiler can count the battle's frames alone (valgrind --toggle-collect).
  [[gnu::noinline]] void Step() {
    world->Get<engine::audio::Mixer>().Advance(1.0 / 60);
    world->Step(1.0f / 60);
  }

  std::filesystem::path dir;
  engine::audio::AudioLibrary sounds;
  engine::services::RecordingHaptics haptics;
  FirstStartPilot firstStart;
  std::unique_ptr<engine::World> world;
  MatchManager* mm = nullptr;
  GameManager* gm = nullptr;
};

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 120;

// A fingerprint of how the battle ended: optimisations must leave it unchanged.
double Outcome(MatchManager& mm) {
  double outcome = 0, k = 1;
  for (auto* list : {&mm.herosInMatch, &mm.monstersInMatch})
    for (CharacterStats* u : *list) {
      const engine::Vec3 p = u->transform().Position();
      outcome += k * (static_cast<double>(u->health) + p.x * 7.0 + p.z * 13.0);
      k += 1;
    }
  return outcome;
}

// Plays one battle to its end (or kMaxFrames) and checks it ends as recorded: `expected` outcome in
// `expectedFrames` frames. Timed frames read no clock; a profiled battle reads the thread's CPU clock around
// each frame (a system call of most of a microsecond) and runs the engines' timers.
template <class Battle>
bool Play(benchmark::State& state, Battle& battle, double expected, int64_t expectedFrames, bool profiled,
          double& worst, int64_t& played) {
  played = 0;
  for (int f = 0; f < kMaxFrames && battle.gm && !battle.gm->matchEnd; ++f) {
    if (profiled) {
      const double t0 = CpuSeconds();
      battle.Step();
      worst = std::max(worst, CpuSeconds() - t0);
    } else {
      battle.Step();
    }
    ++played;
  }
  const double o = battle.mm ? Outcome(*battle.mm) : 0;
  state.counters["outcome"] = o;
  std::fprintf(stderr, "outcome %.17g frames %lld\n", o, static_cast<long long>(played));
  if (expectedFrames < 0 || (o == expected && played == expectedFrames)) return true;
  char why[160];
  std::snprintf(why, sizeof why, "battle ended differently: outcome %.17g in %lld frames, recorded %.17g in %lld", o,
                static_cast<long long>(played), expected, static_cast<long long>(expectedFrames));
  state.SkipWithError(why);
  return false;
}

// Runs the benchmark's battles for the rate, as the game runs them (no timers), then one more with the
// engines' timers and a CPU clock read around every frame for the worst frame and the shares.
template <class Make>
void RunFrames(benchmark::State& state, Make make, double expected, int64_t expectedFrames) {
  double simulated = 0, cpu = 0, worst = 0;
  int64_t frames = 0, played = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = make();
    state.ResumeTiming();
    const double t0 = CpuSeconds();
    const bool ok = Play(state, *battle, expected, expectedFrames, false, worst, played);
    cpu += CpuSeconds() - t0;
    state.PauseTiming();
    simulated += static_cast<double>(played) * kDt;
    frames += played;
    battle.reset();
    state.ResumeTiming();
    if (!ok) return;
  }
  auto battle = make();
  engine::World& world = *battle->world;
  engine::NavMesh::Find(world)->SetProfiling(true);
  engine::PhysicsWorld::Find(world)->SetProfiling(true);
  const auto w0 = std::chrono::steady_clock::now();
  if (!Play(state, *battle, expected, expectedFrames, true, worst, played)) return;
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  state.counters["sim_s_per_wall_s"] = simulated / cpu;
  state.counters["nav_share"] = engine::NavMesh::Find(world)->GetStats().tickSeconds / wall;
  state.counters["physics_share"] = engine::PhysicsWorld::Find(world)->GetStats().totalStepSeconds / wall;
  state.counters["worst_frame_ms"] = worst * 1000;
  state.counters["mean_frame_ms"] = cpu / static_cast<double>(frames) * 1000;
  state.counters["frames"] = static_cast<double>(frames);
}

struct BoardBattle : Battle {
  BoardBattle() {
    world = g.world.get();
    gm = g.gm;
    Fight();
  }
  void Step() { world->Step(kDt); }
  engine::World* world = nullptr;
  GameManager* gm = nullptr;
};

void BM_Battle15v15(benchmark::State& state) {
  const bool recorded = GameBattle::kLevel == 30;
  RunFrames(state, [] { return std::make_unique<GameBattle>(); }, recorded ? 64196.930326679663 : -1, recorded ? 1055 : -1);
}
void BM_BoardBattle15v15(benchmark::State& state) {
  RunFrames(state, [] { return std::make_unique<BoardBattle>(); }, 179183.24058382399, 2440);
}
void BM_Baseline_IdleBoard(benchmark::State& state) {
  double simulated = 0, cpu = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>();
    state.ResumeTiming();
    for (int f = 0; f < 600; ++f) {
      const double t0 = CpuSeconds();
      battle->g.world->Step(kDt);
      cpu += CpuSeconds() - t0;
      simulated += kDt;
    }
    state.PauseTiming();
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = simulated / cpu;
}

}  // namespace

BENCHMARK(BM_Baseline_IdleBoard)->Unit(benchmark::kMillisecond)->Iterations(3);
// A battle is about 16 ms of CPU, so one run of a few is at the mercy of its neighbours on a shared machine:
// five runs of five battles each, every run checked, and their median beside the lowest and highest.
static double Lowest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
static double Highest(const std::vector<double>& v) { return v.empty() ? 0 : *std::max_element(v.begin(), v.end()); }
BENCHMARK(BM_Battle15v15)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->Repetitions(5)
    ->ComputeStatistics("min", Lowest)
    ->ComputeStatistics("max", Highest);
BENCHMARK(BM_BoardBattle15v15)->Unit(benchmark::kMillisecond)->Iterations(3);
int main(int argc, char** argv) {
  if (const char* level = std::getenv("MR_BATTLE_LEVEL")) GameBattle::kLevel = std::atoi(level);
  mrbench::Initialize(&argc, &argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
