// Per-frame cost of 5,000 running tweens, against a plain loop of virtual calls doing the same lerp.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

constexpr int kCount = 5000;
constexpr float kDt = 1.0f / 60;

}  // namespace

struct Body {
  Vec3 position;
};

// The baseline: one object per animated value, a virtual update that advances its time and lerps. Kept out
// of the unnamed namespace, not final and not inlined, so the compiler cannot see every override and turn
// the calls into an inlined loop: it stays the virtual call a hand-written per-object update makes.
struct Animated {
  virtual ~Animated() = default;
  virtual void Tick(float dt) = 0;
};
struct LerpAnimated : Animated {
  Body* body;
  Vec3 from, to;
  float elapsed = 0, duration;
  LerpAnimated(Body* b, Vec3 f, Vec3 t, float d) : body(b), from(f), to(t), duration(d) {}
  [[gnu::noinline]] void Tick(float dt) override {
    elapsed += dt;
    float t = elapsed >= duration ? 1.0f : elapsed / duration;
    body->position = from * (1 - t) + to * t;
  }
};

namespace {

void BM_VirtualLerp(benchmark::State& state) {
  std::vector<Body> bodies(kCount);
  std::vector<std::unique_ptr<Animated>> objects;
  for (int i = 0; i < kCount; ++i)
    objects.push_back(std::make_unique<LerpAnimated>(&bodies[i], Vec3{}, Vec3{1, 2, 3}, 1e6f));
  for (auto _ : state) {
    for (auto& o : objects) o->Tick(kDt);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
// Five runs each, compared by their medians: one run of a few milliseconds moves with its neighbours.
BENCHMARK(BM_VirtualLerp)->Repetitions(5)->ReportAggregatesOnly(true);

// 0: Linear, 1: OutQuad (the default ease), 2: OutQuad looping back and forth for ever, as the game's
// pulsing buttons and hints do; its leg is no whole number of frames, so loops end between frames.
constexpr double kLoopLeg = 0.77;

void BM_Tweens(benchmark::State& state) {
  const int kind = static_cast<int>(state.range(0));
  World world;  // its tweens, ticked by hand below
  Tween::SetCapacity(world, kCount, 50);
  std::vector<Body> bodies(kCount);
  for (Body& b : bodies) {
    Tweener t = Tween::To(world, [&b] { return b.position; }, [&b](Vec3 v) { b.position = v; }, Vec3{1, 2, 3},
                          kind == 2 ? static_cast<float>(kLoopLeg) : 1e6f)
                    .SetEase(kind == 0 ? Ease::Linear : Ease::OutQuad);
    if (kind == 2) t.SetLoops(-1, LoopType::Yoyo);
  }
  TweenManager::Update(world, kDt, kDt);  // start-up: start values read
  for (auto _ : state) {
    TweenManager::Update(world, kDt, kDt);
    benchmark::ClobberMemory();
  }
  // Every tween moved every frame: each body sits where its ease puts it after all those frames.
  double t = static_cast<double>(state.iterations() + 1) * kDt, tol = 0;
  if (kind == 2) {
    double leg = std::floor(t / kLoopLeg);
    t = (t - leg * kLoopLeg) / kLoopLeg;
    if (static_cast<long long>(leg) % 2) t = 1 - t;
    tol = 1e-4;
  } else {
    t /= 1e6;
  }
  double want = kind == 0 ? t : t * (2 - t);
  tol += want * 1e-3;
  for (const Body& b : bodies)
    if (std::abs(b.position.x - want) > tol || std::abs(b.position.y - 2 * want) > 2 * tol ||
        std::abs(b.position.z - 3 * want) > 3 * tol) {
      state.SkipWithError("a tween did not reach the value of its frames");
      break;
    }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_Tweens)->Arg(0)->Arg(1)->Arg(2)->Repetitions(5)->ReportAggregatesOnly(true);

// Creating and finishing tweens every frame, as bursts of UI effects do: the pool is reused.
void BM_TweenChurn(benchmark::State& state) {
  World world;
  Tween::SetCapacity(world, kCount, 50);
  std::vector<float> values(500);
  for (auto _ : state) {
    for (float& v : values) Tween::To(world, [&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.0f);
    TweenManager::Update(world, kDt, kDt);
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_TweenChurn);

struct Collector : benchmark::ConsoleReporter {
  Collector() : ConsoleReporter(mrbench::ConsoleOptions()) {}
  std::map<std::string, double> nsPerFrame;
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs)
      if (!r.error_occurred) nsPerFrame[r.benchmark_name()] = r.GetAdjustedRealTime();  // default unit: ns
  }
};

}  // namespace

int main(int argc, char** argv) {
  mrbench::Initialize(&argc, &argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  Collector reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto& m = reporter.nsPerFrame;
  // Medians when repeated (--benchmark_repetitions), else the single runs.
  auto get = [&](const std::string& name) {
    for (const auto& [key, ns] : m)
      if (key.rfind(name, 0) == 0 && key.ends_with("_median") &&
          (key == name + "_median" || key.compare(name.size(), 9, "/repeats:") == 0))
        return ns;
    return m.count(name) ? m[name] : 0.0;
  };
  if (get("BM_VirtualLerp") > 0) {
    double base = get("BM_VirtualLerp") / kCount;
    std::printf("\nper object and frame: virtual lerp %.2f ns\n", base);
    const char* names[] = {"BM_Tweens/0", "BM_Tweens/1", "BM_Tweens/2"};
    const char* kinds[] = {"Linear", "OutQuad", "OutQuad yoyo loops"};
    for (int k = 0; k < 3; ++k) {
      if (get(names[k]) <= 0) continue;
      double per = get(names[k]) / kCount;
      std::printf("%-12s %-18s %.2f ns per tween, %.2fx the virtual lerp (aim: at most 3x)\n", names[k], kinds[k], per,
                  per / base);
    }
  }
  benchmark::Shutdown();
  return 0;
}
