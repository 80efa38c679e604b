#pragma once
// This process's resident memory now, for tests that memory stays flat.
#include <fstream>
#include <string>

namespace testsupport {

inline long ResidentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

}  // namespace testsupport
