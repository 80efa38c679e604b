// Synthesis at start, the mixer's callback and the maps' music streams, each as a ratio to real time:
// "x_realtime" is how many seconds of audio one second of CPU produces (the start-up budget is the game's
// ~25 s of clips in 100 ms, i.e. at least 250x; the mixer and a music stream must stay far above 1x).
// Where no sound is heard the clips are made on their first play, so loading costs only the reading.
#include <benchmark/benchmark.h>

#include "bench/BenchMain.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/Mixer.h"
#include "game/feedback/ThemeMusic.h"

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

void BM_LoadSoundsForFirstPlay(benchmark::State& state) {
  for (auto _ : state) {
    AudioLibrary lib;
    lib.SetSynthesis(AudioLibrary::Synthesis::OnFirstPlay);
    if (!lib.Load(MR_DATA_DIR)) {
      state.SkipWithError(lib.ErrorText().c_str());
      return;
    }
    for (const auto& key : lib.Keys()) {
      if (lib.Find(key)->Ready() || lib.Find(key)->Frames() == 0) {
        state.SkipWithError(("a clip was made at load, or has no length: " + key).c_str());
        return;
      }
    }
    benchmark::DoNotOptimize(lib.Size());
  }
}
BENCHMARK(BM_LoadSoundsForFirstPlay)->Unit(benchmark::kMillisecond);

// One map's loop streamed in the device's blocks, as the mixer plays it.
void BM_StreamMapMusic(benchmark::State& state) {
  const std::string& key = ThemeMusic::Keys()[std::size_t(state.range(0))];
  auto clip = ThemeMusic::Clip(key);
  auto stream = clip ? clip->OpenStream() : nullptr;
  if (!stream) {
    state.SkipWithError(("no music stream for " + key).c_str());
    return;
  }
  constexpr int kFrames = 512;
  std::vector<float> out(kFrames);
  float peak = 0.0f;
  bool finite = true;
  for (auto _ : state) {
    stream->Render(out.data(), kFrames);
    for (float s : out) {
      peak = std::max(peak, std::fabs(s));
      finite = finite && std::isfinite(s);
    }
    benchmark::DoNotOptimize(out.data());
  }
  if (!finite || (state.iterations() * kFrames > kSampleRate && peak < 0.05f)) {
    state.SkipWithError(("the stream of " + key + " is silent or not finite").c_str());
    return;
  }
  state.SetLabel(key);
  state.counters["x_realtime"] =
      benchmark::Counter(double(kFrames) / kSampleRate * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StreamMapMusic)->DenseRange(0, 4);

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
