#pragma once
// The benchmarks' main: Google Benchmark's, with colours only when the output is a terminal (its own
// check reads TERM alone, so logs and pipes got escape codes).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace mrbench {

inline void Initialize(int* argc, char*** argv) {
  static std::vector<char*> args;
  args.assign(*argv, *argv + *argc);
  bool chosen = false;
  for (char* a : args) chosen = chosen || std::strncmp(a, "--benchmark_color", 17) == 0;
  static char noColour[] = "--benchmark_color=false";
  if (!chosen && !::isatty(STDOUT_FILENO)) args.push_back(noColour);
  *argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  *argv = args.data();
  benchmark::Initialize(argc, *argv);
}

// For benchmarks with a console reporter of their own.
inline benchmark::ConsoleReporter::OutputOptions ConsoleOptions() {
  return ::isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

// Frame times in ms, sorted here, reported as the p50/p90/p95/p99_ms counters.
inline void FramePercentiles(benchmark::State& state, std::vector<double>& ms) {
  if (ms.empty()) return;
  std::sort(ms.begin(), ms.end());
  auto pct = [&](double p) { return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1) + 0.5))]; };
  for (double p : {0.50, 0.90, 0.95, 0.99})
    state.counters["p" + std::to_string(static_cast<int>(p * 100)) + "_ms"] = pct(p);
}

inline int Main(int argc, char** argv) {
  Initialize(&argc, &argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace mrbench

#define MR_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return mrbench::Main(argc, argv); }
