// sfx_dump [--data DIR] [--dump-wav OUT] [KEY...]
// Synthesizes the sounds of DIR/sounds.json and writes each as OUT/<key>.wav, with a line of figures.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioLibrary.h"
#include "engine/audio/tools/DumpArgs.h"

// Prints figures for each chosen sound and writes files only when --dump-wav gave a directory. The
// exit code is 2 for a bad option and 1 when loading, finding a key or writing fails.
int main(int argc, char** argv) {
  engine::audio::DumpArgs args;
  if (!args.Parse(argc, argv)) return 2;
  const auto& [data, out, only] = args;
  engine::audio::AudioLibrary lib;
  if (!lib.Load(data)) {
    std::fprintf(stderr, "%s\n", lib.ErrorText().c_str());
    return 1;
  }
  std::printf("%zu clips synthesized in %.1f ms\n", lib.Size(), lib.SynthesisMilliseconds());
  if (!out.empty()) std::filesystem::create_directories(out);
  // Keys are handled in order and the first failure ends the run, so files for earlier keys are
  // already on disk.
  for (const std::string& key : only.empty() ? lib.Keys() : only) {
    auto clip = lib.Find(key);
    if (!clip) {
      std::fprintf(stderr, "no sound \"%s\"\n", key.c_str());
      return 1;
    }
    std::printf("%-20s %6.3f s  peak %.3f  rms %.3f\n", key.c_str(), clip->Seconds(), clip->Peak(), clip->Rms());
    // The key becomes a file name, so one with a path separator or leading dot gets its figures
    // only, leaving the exit code unchanged.
    if (key.find_first_of("/\\") != std::string::npos || key.front() == '.') {
      std::fprintf(stderr, "skipping \"%s\": not usable as a file name\n", key.c_str());
      continue;
    }
    std::string error;
    if (!out.empty() && !engine::audio::WriteWav(*clip, out / (key + ".wav"), &error)) {
      std::fprintf(stderr, "%s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
