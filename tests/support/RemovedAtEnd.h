#pragma once
// A file a test writes into the temporary folder, removed at the end of the scope however the test ends.
#include <cstdio>
#include <string>

struct RemovedAtEnd {
  std::string path;
  ~RemovedAtEnd() {
    if (!path.empty()) std::remove(path.c_str());
  }
};
