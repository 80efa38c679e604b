/*
 * Declares entry points main() calls with parsed options or raw arguments.
 */
#pragma once
#include "app/Options.h"

namespace app {

int RunGame(const Options& opt);
int RunProfileCommand(int argc, char** argv);

}  // namespace app
