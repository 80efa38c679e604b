#pragma once
// The studio server check at start: probe the connection, ask the server for the app's configuration,
// offer an update when the server knows a different version, and plan the daily reminder.
#include <string>

#include "game/services/BasePost.h"
#include "game/services/GameAdData.h"

namespace engine {
class World;
}
class PhoneServices;

class QuillonClient {
 public:
  static inline GameAdData currentAppData;
  static inline BasePost currentRequest;

  static std::string platform();
  static void SetPlatform(std::string p) { platform_ = std::move(p); }
  static int versionCode();

  static void Initialize(engine::World& world);
  static void GetAppConfig(engine::World& world);
  // What to do with an answer (status, body); exposed for the update rule's tests.
  static void HandleAppConfigAnswer(engine::World& world, int status, const std::string& body, const std::string& error);

 private:
  static inline std::string platform_;
  static inline int versionCode_ = 0;
};
