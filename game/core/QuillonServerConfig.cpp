#include "game/core/QuillonServerConfig.h"

#include <cstdlib>

std::string QuillonServerConfig::BASE_PATH() {
  const char* env = std::getenv("MR_STUDIO_SERVER");
  // No address: this build has no studio server, and the game runs on its defaults without asking.
  return env && *env ? env : "";
}
