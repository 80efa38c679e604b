#include "game/core/QuillonServerConfig.h"

#include <cstdlib>

std::string QuillonServerConfig::BASE_PATH() {
  const char* env = std::getenv("MR_STUDIO_SERVER");
  return env && *env ? env : "http://127.0.0.1:8787/api";
}
