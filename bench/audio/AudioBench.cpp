// Synthesis at start and the mixer's callback, each as a ratio to real time: "x_realtime" is how many
// seconds of audio one second of CPU produces (the start-up budget is the game's ~25 s of clips in 100 ms,
// i.e. at least 250x; the mixer must stay far above 1x).
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"

namespace {

using namespace engine::audio;

void BM_SynthesizeGameSounds(benchmark::State& state) {
  double audioSeconds = 0.0;
  for (auto _ : state) {
    AudioLibrary lib;
    if (!lib.Load(MR_DATA_DIR)) {
      state.SkipWithError(lib.ErrorText().c_str());
      return;
    }
    audioSeconds = 0.0;
    for (const auto& key : lib.Keys()) audioSeconds += lib.Find(key)->Seconds();
    benchmark::DoNotOptimize(lib.Size());
  }
  state.counters["x_realtime"] =
      benchmark::Counter(audioSeconds * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SynthesizeGameSounds)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_MixFullMixer(benchmark::State& state) {
  AudioLibrary lib;
  if (!lib.Load(MR_DATA_DIR)) {
    state.SkipWithError(lib.ErrorText().c_str());
    return;
  }
  Mixer mixer;
  const auto keys = lib.Keys();
  for (int i = 0; i < mixer.VoiceCount(); ++i) mixer.Play(lib.Find(keys[std::size_t(i) % keys.size()]), {.loop = true});
  constexpr int kFrames = 512;
  std::vector<float> out(kFrames * 2);
  for (auto _ : state) {
    mixer.Mix(out.data(), kFrames, 2);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["x_realtime"] = benchmark::Counter(double(kFrames) / kSampleRate * double(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MixFullMixer);

}  // namespace

MR_BENCHMARK_MAIN()
