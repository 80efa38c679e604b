// The profile tool on its own, for tools/golden/check.sh.
#include <iostream>
#include <string>
#include <vector>

#include "game/core/ProfileTool.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return RunProfileTool(args, std::cout, std::cerr);
}
