#pragma once
#include <string>

// The studio server's constants. The base address is a deployment setting, MR_STUDIO_SERVER; empty when
// there is none.
struct QuillonServerConfig {
  static std::string BASE_PATH();
  static constexpr const char* GAME_ADS_CONFIG_PATH = "/game-ads";
  static constexpr int SUCCESS_CODE = 200;
  static constexpr int ERROR_CODE = 500;
};
