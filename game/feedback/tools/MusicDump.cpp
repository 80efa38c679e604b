// music_dump [--data DIR] [--dump-wav OUT] [KEY...]
// Renders one turn of each map's background loop (as it sounds once round) and writes OUT/<key>.wav, with
// its figures beside the loudness of the sound effects it must sit under.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/tools/DumpArgs.h"
#include "game/feedback/MusicPlayer.h"
#include "game/feedback/ThemeMusic.h"

// Loads the sound effects, sorts their RMS levels as a yardstick, then goes through the requested
// themes, or all of them when no key is given, printing each loop's figures and writing a WAV if
// an output directory was named. Problems in a score are only reported to stderr and the run goes
// on, while an unknown key or a failed write ends it with 1. Bad arguments end it with 2.
int main(int argc, char** argv) {
  engine::audio::DumpArgs args;
  if (!args.Parse(argc, argv)) return 2;
  const auto& [data, out, only] = args;
  engine::audio::AudioLibrary effects;
  if (!effects.Load(data)) {
    std::fprintf(stderr, "%s\n", effects.ErrorText().c_str());
    return 1;
  }
  std::vector<float> rms;
  for (const std::string& key : effects.Keys()) rms.push_back(effects.Find(key)->Rms());
  // Sorting puts the extremes at the ends and the median at size / 2; with an even count, such as
  // 4, index 2 is the upper of the two middle values.
  std::sort(rms.begin(), rms.end());
  std::printf("effects: rms %.3f quietest, %.3f median, %.3f loudest\n", rms.front(), rms[rms.size() / 2], rms.back());
  std::printf("music plays at volume %.2f\n", MusicPlayer::kVolume);

  if (!out.empty()) std::filesystem::create_directories(out);
  for (const std::string& key : only.empty() ? ThemeMusic::Keys() : only) {
    auto score = ThemeMusic::Score(key);
    if (!score) {
      std::fprintf(stderr, "no music \"%s\"\n", key.c_str());
      return 1;
    }
    for (const std::string& p : score->Problems()) std::fprintf(stderr, "%s\n", p.c_str());
    auto clip = ThemeMusic::Clip(key);
    const std::vector<float>& s = clip->Samples();
    // The largest jump between neighbouring samples, for judging the seam: a last-to-first jump
    // well above it would be heard as a click on each turn.
    float step = 0.0f;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    // The decibel figure is 20 x log10 of the level ratio: a median effect of 0.2 over music
    // played at 0.1 gives about 6 dB.
    std::printf("%-13s %6.2f s  %3.0f bpm  %3d beats  peak %.3f  rms %.3f (as played %.3f, %.1f dB under the median effect)"
                "  seam step %.4f (largest %.4f)  %zu notes\n",
                key.c_str(), clip->Seconds(), score->bpm, score->beats, clip->Peak(), clip->Rms(),
                clip->Rms() * MusicPlayer::kVolume,
                20.0 * std::log10(rms[rms.size() / 2] / (clip->Rms() * MusicPlayer::kVolume)),
                std::fabs(s.front() - s.back()), step, score->notes.size());
    std::string error;
    if (!out.empty() && !engine::audio::WriteWav(*clip, out / (key + ".wav"), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
