// The command line the sound dumping tools share: [--data DIR] [--dump-wav OUT] [KEY...]
#pragma once

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace engine::audio {

struct DumpArgs {
  std::filesystem::path data = MR_DATA_DIR;
  std::filesystem::path out;
  std::vector<std::string> only;

  // False (after the usage line) when an option is not known.
  bool Parse(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
      if (!std::strcmp(argv[i], "--data") && i + 1 < argc) {
        data = argv[++i];
      } else if (!std::strcmp(argv[i], "--dump-wav") && i + 1 < argc) {
        out = argv[++i];
      } else if (argv[i][0] == '-') {
        std::fprintf(stderr, "usage: %s [--data DIR] [--dump-wav OUT] [KEY...]\n", argv[0]);
        return false;
      } else {
        only.emplace_back(argv[i]);
      }
    }
    return true;
  }
};

}  // namespace engine::audio
