// Per-frame dispatch cost of the engine's component and routine machinery, against a plain loop of
// virtual calls over the same number of objects in the same run.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace {

// Measures what the engine adds per object when it updates components or passes over sleeping
// routines. One benchmark calls Update directly through base pointers, one lets World::Step do the
// dispatch, and one steps a world whose routines are all waiting. The reporter stores each CPU
// time by benchmark name, and main divides by these counts, so they must match the number of
// objects each benchmark creates.
constexpr int kComponents = 10000;
constexpr int kRoutines = 1000;

class Spinner : public engine::Component {
 public:
  // The body is a single addition, so the measured time is mostly the cost of reaching it.
  void Update() override { angle += 0.5f; }
  float angle = 0;
};

// The same components, called directly.
void BM_PlainVirtualLoop(benchmark::State& state) {
  engine::World world;
  std::vector<engine::Component*> objs;
  // The world is never stepped here; it only owns the components that these raw pointers refer to.
  for (int i = 0; i < kComponents; ++i) objs.push_back(world.CreateObject("s")->AddComponent<Spinner>());
  for (auto _ : state) {
    for (engine::Component* o : objs) o->Update();
    // Makes the compiler treat memory as read, so the writes to angle cannot be dropped or merged
    // across iterations.
    benchmark::ClobberMemory();
  }
  // The rate is items per second and kInvert turns it into seconds per item: 20 µs for 10000 items
  // gives 2e-9, that is 2 ns.
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

void BM_ComponentUpdate(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kComponents; ++i) world.CreateObject("s")->AddComponent<Spinner>();
  // One step before timing keeps first-frame work out of the measured loop.
  world.Step(1.0f / 60);
  for (auto _ : state) {
    world.Step(0.0f);  // no fixed step: Update and LateUpdate dispatch only
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(kComponents), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

class Waiter : public engine::Component {};

// Waits a billion seconds, while the benchmark steps by zero, so no routine comes due and only the
// cost of waiting is measured.
engine::Routine WaitLong() { co_await engine::Wait::Seconds(1e9f); }

void BM_WaitingRoutines(benchmark::State& state) {
  engine::World world;
  for (int i = 0; i < kRoutines; ++i) {
    auto* w = world.CreateObject("w")->AddComponent<Waiter>();
    w->StartRoutine(WaitLong());
  }
  for (auto _ : state) {
    world.Step(0.0f);
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_item"] =
      benchmark::Counter(static_cast<double>(kRoutines), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

BENCHMARK(BM_PlainVirtualLoop);
BENCHMARK(BM_ComponentUpdate);
BENCHMARK(BM_WaitingRoutines);

}  // namespace

// Keeps each run's time per iteration so the ratios come from the same measurements.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(mrbench::ConsoleOptions()) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
};

int main(int argc, char** argv) {
  mrbench::Initialize(&argc, &argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  // Times are in nanoseconds, the library's default unit: 20000 for the loop over 10000 components
  // gives 2 ns each. Indexing the map yields 0 for a benchmark that was filtered out, hence the
  // check on plain before dividing.
  double plain = reporter.times["BM_PlainVirtualLoop"] / kComponents;
  double comp = reporter.times["BM_ComponentUpdate"] / kComponents;
  double routine = reporter.times["BM_WaitingRoutines"] / kRoutines;
  if (plain > 0) {
    std::printf("plain virtual call: %.2f ns/item\n", plain);
    std::printf("component Update:   %.2f ns/item  (%.2fx plain; aim <= 3x)\n", comp, comp / plain);
    std::printf("waiting routine:    %.2f ns/item  (%.2fx plain; aim <= 3x)\n", routine, routine / plain);
  }
  // The aims are only printed; a ratio above 3 does not change the exit code.
  return 0;
}
