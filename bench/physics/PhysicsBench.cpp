// A battle-sized workload, headless: 30 agents chasing moving targets on one crowd and 60 physics projectiles
// that sweep a sphere along their velocity every fixed step. Reports simulated seconds per wall-clock second
// and the shares spent inside Bullet and inside Detour; the baseline is the same scene stepped with its
// objects moved by plain code, without physics or navigation. The rate is measured with the engines' timers
// off, as the game runs; a second run with them on gives the shares. The battle's fingerprint after a fixed
// number of frames (where everything stands, the hits) must match the one recorded, or BM_Battle fails.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <chrono>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

using namespace engine;

namespace {

constexpr int kAgents = 30;
constexpr int kProjectiles = 60;
constexpr float kFrame = 1.0f / 60;
constexpr int kFramesPerIteration = 60;
constexpr int kHeroLayer = 8, kMonsterLayer = 9, kShotLayer = 10;

// A point that circles the arena; agents chase it.
class Orbiter : public Component {
 public:
  Orbiter(float radius, float speed, float phase) : radius_(radius), speed_(speed), phase_(phase) {}
  void Update() override {
    phase_ += speed_ * Time::Of(*this).DeltaTime();
    transform().SetPosition({radius_ * std::cos(phase_), 0, radius_ * std::sin(phase_) * 1.3f});
  }

 private:
  float radius_, speed_, phase_;
};

// Sets its agent's destination every frame, as the unit loop does.
class Chaser : public Component {
 public:
  void Update() override {
    if (!target || !agent) return;
    agent->SetIsStopped(false);
    agent->SetDestination(target->Position());
  }
  Transform* target = nullptr;
  NavMeshAgent* agent = nullptr;
};

// Flies by a one-off push and sweeps ahead of itself each fixed step, reusing itself on a hit or timeout.
class Shot : public Component {
 public:
  void FixedUpdate() override {
    age_ += Time::Of(*this).FixedDeltaTime();
    Vec3 v = rb->Velocity();
    float speed = v.Length();
    if (age_ > 3.0f || speed <= 1e-5f) {
      Launch();
      return;
    }
    auto hits = Physics::SphereCastAll(gameObject().world(), transform().Position(), 0.3f, v / speed, speed * Time::Of(*this).FixedDeltaTime(),
                                       LayerMask::Layers({kHeroLayer, kMonsterLayer}));
    if (!hits.empty()) {
      ++*hitCount;
      *hitSum += hits.front().distance + hits.front().point.x * 3.0 + hits.front().point.z * 5.0;
      Launch();
    }
  }
  void Launch() {
    age_ = 0;
    Vec3 from{rng->Range(-8.0f, 8.0f), 1.0f, -14.0f};
    Vec3 to{rng->Range(-8.0f, 8.0f), 1.0f, 14.0f};
    rb->SetVelocity({});
    transform().SetPosition(from);
    rb->AddForce((to - from).Normalized() * 600.0f);
  }
  Rigidbody* rb = nullptr;
  Rng* rng = nullptr;
  int64_t* hitCount = nullptr;
  double* hitSum = nullptr;

 private:
  float age_ = 0;
};

// Straight-line movers standing in for the same objects without physics or navigation.
class PlainMover : public Component {
 public:
  void Update() override {
    Vec3 p = transform().Position();
    Vec3 d = target ? target->Position() - p : Vec3{0, 0, 12};
    if (d.SqrLength() > 1e-6f) transform().SetPosition(p + d.Normalized() * 3.5f * Time::Of(*this).DeltaTime());
  }
  Transform* target = nullptr;
};

// Where everything stands, weighted by its place in the list, added to `start`.
double WherePrint(const std::vector<Transform*>& things, double start) {
  double f = start, k = 1;
  for (Transform* t : things) {
    const Vec3 p = t->Position();
    f += k * (p.x * 7.0 + p.y * 11.0 + p.z * 13.0);
    k += 1;
  }
  return f;
}

struct Battle {
  explicit Battle(bool engines, bool profiling = false) : rng(1234) {
    GameObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    if (engines) {
      floor->AddComponent<BoxCollider>()->SetSize({24, 1, 32});
      floor->AddComponent<NavMeshSource>()->SetBox({}, {24, 1, 32});
      NavMesh::Attach(world).BuildFromSources();
      PhysicsWorld::Attach(world).SetProfiling(profiling);
      // As the game sets it up: shots only ever meet units, never each other.
      Physics::IgnoreLayerCollision(world, kShotLayer, kShotLayer, true);
      NavMesh::Find(world)->SetProfiling(profiling);
    }
    std::vector<Transform*> targets;
    for (int i = 0; i < 6; ++i) {
      GameObject* t = world.CreateObject("target");
      t->AddComponent<Orbiter>(6.0f + i, 0.4f + 0.1f * i, i * 1.05f);
      targets.push_back(&t->transform());
    }
    for (int i = 0; i < kAgents; ++i) {
      GameObject* u = world.CreateObject("unit");
      u->SetLayer(i % 2 ? kMonsterLayer : kHeroLayer);
      u->transform().SetPosition({-8.0f + (i % 5) * 4.0f, 0, -12.0f + (i / 5) * 4.0f});
      movers.push_back(&u->transform());
      if (engines) {
        u->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
        u->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* agent = u->AddComponent<NavMeshAgent>();
        agent->SetStoppingDistance(1.5f);
        auto* c = u->AddComponent<Chaser>();
        c->agent = agent;
        c->target = targets[static_cast<size_t>(i) % targets.size()];
      } else {
        u->AddComponent<PlainMover>()->target = targets[static_cast<size_t>(i) % targets.size()];
      }
    }
    for (int i = 0; i < kProjectiles; ++i) {
      GameObject* s = world.CreateObject("shot");
      s->SetLayer(kShotLayer);
      movers.push_back(&s->transform());
      if (engines) {
        auto* col = s->AddComponent<SphereCollider>();
        col->SetRadius(0.3f);
        col->SetIsTrigger(true);
        auto* rb = s->AddComponent<Rigidbody>();
        rb->SetUseGravity(false);
        rb->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
        auto* shot = s->AddComponent<Shot>();
        shot->rb = rb;
        shot->rng = &rng;
        shot->hitCount = &hits;
        shot->hitSum = &hitSum;
        shot->Launch();
      } else {
        s->transform().SetPosition({rng.Range(-8.0f, 8.0f), 1.0f, -14.0f});
        s->AddComponent<PlainMover>();
      }
    }
  }
  // How the battle went: where every unit and shot stands, and the hits so far. Optimisations must leave
  // it unchanged.
  double Fingerprint() { return WherePrint(movers, hitSum + static_cast<double>(hits) * 1000.0); }
  Rng rng;
  int64_t hits = 0;
  double hitSum = 0;
  std::vector<Transform*> movers;
  World world;
};

double g_baselineRate = 0, g_battleRate = 0;
bool g_failed = false;

void BM_BattleBaseline(benchmark::State& state) {
  Battle b(false);
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerIteration; ++f) b.world.Step(kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += kFramesPerIteration * kFrame;
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  g_baselineRate = simulated / wall;
}
BENCHMARK(BM_BattleBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// The battle after a fixed number of frames, as recorded: a faster run that plays another battle fails.
constexpr int kCheckFrames = 600;
constexpr double kRecordedFingerprint = 493972.72039718367;

bool CheckBattle(benchmark::State& state) {
  static double got = -1;  // the benchmark runs its function more than once: check once
  if (got < 0) {
    Battle b(true);
    for (int f = 0; f < kCheckFrames; ++f) b.world.Step(kFrame);
    got = b.Fingerprint();
    std::fprintf(stderr, "battle fingerprint %.17g after %d frames (%lld hits)\n", got, kCheckFrames,
                 static_cast<long long>(b.hits));
  }
  if (got == kRecordedFingerprint) return true;
  char why[160];
  std::snprintf(why, sizeof why, "battle went differently: fingerprint %.17g, recorded %.17g", got, kRecordedFingerprint);
  state.SkipWithError(why);
  g_failed = true;
  return false;
}

void BM_Battle(benchmark::State& state) {
  if (!CheckBattle(state)) {
    for (auto _ : state) {
    }
    return;
  }
  Battle b(true);
  for (int f = 0; f < 60; ++f) b.world.Step(kFrame);  // settle the crowd first
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerIteration; ++f) b.world.Step(kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += kFramesPerIteration * kFrame;
  }
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  g_battleRate = simulated / wall;
}
BENCHMARK(BM_Battle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same battle with the engines' timers on: where the time goes (the timers themselves cost a little).
void BM_BattleShares(benchmark::State& state) {
  Battle b(true, true);
  for (int f = 0; f < 60; ++f) b.world.Step(kFrame);
  PhysicsWorld* physics = PhysicsWorld::Find(b.world);
  NavMesh* nav = NavMesh::Find(b.world);
  physics->ResetStats();
  nav->ResetStats();
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerIteration; ++f) b.world.Step(kFrame);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += kFramesPerIteration * kFrame;
  }
  const auto& ps = physics->GetStats();
  const auto& ns = nav->GetStats();
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["bullet_step_share"] = ps.simulationSeconds / wall;
  state.counters["bullet_query_share"] = ps.querySeconds / wall;
  state.counters["physics_share"] = ps.totalStepSeconds / wall;
  state.counters["detour_share"] = ns.detourSeconds / wall;
  state.counters["nav_share"] = ns.tickSeconds / wall;
  state.counters["queries_per_step"] = ps.steps ? static_cast<double>(ps.queries) / ps.steps : 0;
}
BENCHMARK(BM_BattleShares)->Unit(benchmark::kMillisecond)->UseRealTime();

// The physics and navigation of the game's own battle, by its census: 15 heroes and 15 monsters as
// kinematic capsules with agents, about two of them walking at a time (a unit walks to a new foe, stands and
// fights), no dynamic body, and a sweep about once in a hundred steps. Aim: the game battle's 2000x.
struct GameBattle {
  GameBattle() : rng(4321) {
    GameObject* floor = world.CreateObject("floor");
    floor->transform().SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->SetSize({24, 1, 32});
    floor->AddComponent<NavMeshSource>()->SetBox({}, {24, 1, 32});
    NavMesh::Attach(world).BuildFromSources();
    PhysicsWorld::Attach(world);
    for (int i = 0; i < kAgents; ++i) {
      GameObject* u = world.CreateObject("unit");
      const bool hero = i < kAgents / 2;
      u->SetLayer(hero ? kHeroLayer : kMonsterLayer);
      const int k = i % (kAgents / 2);
      u->transform().SetPosition({-8.0f + (k % 5) * 4.0f, 0, (hero ? -3.0f : 3.0f) * (1 + k / 5)});
      u->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
      u->AddComponent<Rigidbody>()->SetIsKinematic(true);
      auto* agent = u->AddComponent<NavMeshAgent>();
      agent->SetStoppingDistance(1.2f);
      agents.push_back(agent);
      units.push_back(&u->transform());
    }
  }
  void Step() {
    // Every half second one unit sets off towards a spot beside a foe; the walkers stop on arrival.
    if (frame % 30 == 0) {
      NavMeshAgent* a = agents[static_cast<size_t>(rng.Range(0, kAgents))];
      const Vec3 p = a->transform().Position();
      a->SetIsStopped(false);
      a->SetDestination({std::clamp(p.x + rng.Range(-4.0f, 4.0f), -10.0f, 10.0f), 0,
                         std::clamp(p.z + rng.Range(-5.0f, 5.0f), -14.0f, 14.0f)});
    }
    for (NavMeshAgent* a : agents) {
      Vec3 to = a->Destination() - a->transform().Position();
      to.y = 0;
      if (!a->IsStopped() && to.Length() <= a->StoppingDistance() + 0.1f) a->SetIsStopped(true);
    }
    // A shot's sweep about once in a hundred physics steps.
    if (frame % 120 == 0) {
      auto hits =
          Physics::SphereCastAll(world, {0, 1, -14}, 0.3f, {0, 0, 1}, 28, LayerMask::Layers({kHeroLayer, kMonsterLayer}));
      swept += static_cast<int64_t>(hits.size());
    }
    world.Step(kFrame);
    for (NavMeshAgent* a : agents) walking += a->Velocity().SqrLength() > 0.01f;
    ++frame;
  }
  double Fingerprint() const { return WherePrint(units, static_cast<double>(swept) * 1000.0); }
  Rng rng;
  World world;
  std::vector<NavMeshAgent*> agents;
  std::vector<Transform*> units;
  int64_t frame = 0, walking = 0, swept = 0;
};

constexpr double kRecordedGameBattleFingerprint = 43837.281089574099;
double g_gameBattleRate = 0;

void BM_GameBattlePhysics(benchmark::State& state) {
  static double got = -1;  // checked once, as BM_Battle's
  if (got < 0) {
    GameBattle check;
    for (int f = 0; f < kCheckFrames; ++f) check.Step();
    got = check.Fingerprint();
    std::fprintf(stderr, "game battle fingerprint %.17g after %d frames\n", got, kCheckFrames);
  }
  {
    if (got != kRecordedGameBattleFingerprint) {
      char why[160];
      std::snprintf(why, sizeof why, "game battle went differently: fingerprint %.17g, recorded %.17g", got,
                    kRecordedGameBattleFingerprint);
      state.SkipWithError(why);
      g_failed = true;
      return;
    }
  }
  GameBattle b;
  for (int f = 0; f < 60; ++f) b.Step();
  PhysicsWorld* physics = PhysicsWorld::Find(b.world);
  physics->ResetStats();
  const int64_t frame0 = b.frame, walking0 = b.walking;
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerIteration; ++f) b.Step();
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    simulated += kFramesPerIteration * kFrame;
  }
  const auto& ps = physics->GetStats();
  state.counters["sim_s_per_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
  state.counters["agents_moving"] = static_cast<double>(b.walking - walking0) / static_cast<double>(b.frame - frame0);
  state.counters["queries_per_step"] = ps.steps ? static_cast<double>(ps.queries) / ps.steps : 0;
  g_gameBattleRate = simulated / wall;
}
BENCHMARK(BM_GameBattlePhysics)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  mrbench::Initialize(&argc, &argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_gameBattleRate > 0)
    std::printf("the game's battle census: %.0f simulated s per wall s (aim >= 2000)\n", g_gameBattleRate);
  if (g_battleRate > 0)
    std::printf("battle: %.0f simulated s per wall s (aim >= 400); without physics and navigation: %.0f; ratio %.3f\n",
                g_battleRate, g_baselineRate, g_baselineRate > 0 ? g_battleRate / g_baselineRate : 0.0);
  return g_failed ? 1 : 0;
}
