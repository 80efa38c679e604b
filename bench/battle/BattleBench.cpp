// Headless 15-against-15 battles, melee and ranged of every projectile kind, at 60 frames a second of
// game time, on one thread. Reports simulated seconds per wall-clock second and the CPU time of the
// worst frame. Baseline: the same frames of the same scene before the fight starts (units idle).
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/nav/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/combat/ProjectileTemplates.h"
#include "engine/tween/TweenManager.h"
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
#include "game/core/EvenManager.h"
#include "tests/game/combat/GameWorld.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingCatalogue.h"

namespace {

struct Placed {
  const char* name;
  int x, y;
};

// Heroes: a melee front row, archers, lobbers, gunners and snipers behind. Monsters: a melee row and
// two rows of every monster projectile (Bullet, MagicCircle, ToonBullet, Electric, Laser, ArrawTest).
const Placed kHeroes[] = {
    {"Hero_M_Lv4", 0, 2}, {"Hero_M_Lv4", 1, 2}, {"Hero_M_Lv5", 2, 2}, {"Hero_M_Lv4", 3, 2}, {"Hero_M_Lv4", 4, 2},
    {"Hero_R_Lv1", 0, 1}, {"Hero_R_Lv3", 1, 1}, {"Hero_R_Lv5", 2, 1}, {"Hero_R_Lv3", 3, 1}, {"Hero_R_Lv1", 4, 1},
    {"Hero_R_Lv2", 0, 0}, {"Hero_R_Lv4", 1, 0}, {"Hero_R_Lv6", 2, 0}, {"Hero_R_Lv4", 3, 0}, {"Hero_R_Lv2", 4, 0}};
const Placed kMonsters[] = {
    {"Monster_M_Lv5", 0, 4}, {"Monster_M_Lv5", 1, 4}, {"Monster_M_Lv6", 2, 4}, {"Monster_M_Lv5", 3, 4},
    {"Monster_M_Lv5", 4, 4}, {"Monster_R_Lv1", 0, 5}, {"Monster_R_Lv2", 1, 5}, {"Monster_R_Lv3", 2, 5},
    {"Monster_R_Lv4", 3, 5}, {"Monster_R_Lv5", 4, 5}, {"Monster_R_Lv6", 0, 6}, {"Monster_R_Lv3", 1, 6},
    {"Monster_R_Lv4", 2, 6}, {"Monster_R_Lv2", 3, 6}, {"Monster_R_Lv5", 4, 6}};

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

// The looks of a rendered backend, without drawing: projectiles get their trails and glows.
class ShownLooks : public Looks {
 public:
  bool Shown() const override { return true; }
};
bool showLooks = true;

struct Battle {
  Battle() {
    engine::Paths::SetDataPath(MR_DATA_DIR);
    LogUtils::isLogged = false;
    engine::World& w = *g.world;
    GameServices::Of(w).Use<RecordingCatalogue>().controller = UnitAnimatorController::Get();
    if (showLooks) GameServices::Of(w).Use<ShownLooks>();
    UserData& d = g.gm->GetUserData();
    d.gameIndex = 2;
    d.chessNames.emplace();
    d.chess_XBoard.emplace();
    d.chess_YBoard.emplace();
    for (const Placed& h : kHeroes) {
      d.chessNames->push_back(h.name);
      d.chess_XBoard->push_back(h.x);
      d.chess_YBoard->push_back(h.y);
    }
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
    EvenManager::OnGameStarted.Raise();
    g.gm->MatchStarted();
  }
  gametest::GameWorld g;
  MatchManager* mm = nullptr;
};

constexpr float kDt = 1.0f / 60;
constexpr int kMaxFrames = 60 * 60;

void RunFrames(benchmark::State& state, bool fight) {
  double simulated = 0, cpu = 0, worst = 0, nav = 0, physics = 0, outcome = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto battle = std::make_unique<Battle>();
    if (fight) battle->Fight();
    engine::NavMesh::Find(*battle->g.world)->SetProfiling(true);
    engine::PhysicsWorld::Find(*battle->g.world)->SetProfiling(true);
    state.ResumeTiming();
    for (int f = 0; f < kMaxFrames && !battle->g.gm->matchEnd; ++f) {
      const double t0 = CpuSeconds();
      battle->g.world->Step(kDt);
      const double t = CpuSeconds() - t0;
      worst = std::max(worst, t);
      cpu += t;
      simulated += kDt;
      ++frames;
    }
    state.PauseTiming();
    // A fingerprint of how the battle ended: optimisations must leave it unchanged.
    double k = 1;
    for (auto* list : {&battle->mm->herosInMatch, &battle->mm->monstersInMatch})
      for (CharacterStats* u : *list) {
        const engine::Vec3 p = u->transform().Position();
        outcome += k * (static_cast<double>(u->health) + p.x * 7.0 + p.z * 13.0);
        k += 1;
      }
    nav += engine::NavMesh::Find(*battle->g.world)->GetStats().tickSeconds;
    physics += engine::PhysicsWorld::Find(*battle->g.world)->GetStats().totalStepSeconds;
    battle.reset();
    state.ResumeTiming();
  }
  state.counters["sim_s_per_wall_s"] = simulated / cpu;
  state.counters["nav_share"] = nav / cpu;
  state.counters["physics_share"] = physics / cpu;
  state.counters["worst_frame_ms"] = worst * 1000;
  state.counters["mean_frame_ms"] = cpu / static_cast<double>(frames) * 1000;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["outcome"] = outcome;
  // Full precision, for comparing runs before and after a change.
  std::fprintf(stderr, "outcome %.17g frames %lld\n", outcome, static_cast<long long>(frames));
}

void BM_Battle15v15(benchmark::State& state) {
  showLooks = true;
  RunFrames(state, true);
}
// The same battle with the projectiles' own particle trails and glows left out (what a headless
// server-side simulation runs).
void BM_Battle15v15_NoProjectileLooks(benchmark::State& state) {
  showLooks = false;
  RunFrames(state, true);
  showLooks = true;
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
BENCHMARK(BM_Battle15v15)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Battle15v15_NoProjectileLooks)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_MAIN();
