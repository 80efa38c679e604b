/*
 * Checks in with the studio server at start. Initialize takes the version and platform from
 * PhoneServices and probes the connection; if that succeeds, GetAppConfig posts the app's identity
 * and HandleAppConfigAnswer decides whether to offer an update. The state is static, so it is
 * shared by all worlds, and PhoneServices must exist before Initialize is called.
 */
#include "game/services/QuillonClient.h"

#include "engine/core/World.h"
#include "game/core/BrixGameConfig.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/core/PreferenceConfig.h"
#include "game/core/QuillonServerConfig.h"
#include "game/services/ConnectionHandler.h"
#include "game/services/DailyReminder/NotificationHandler.h"
#include "game/services/GameAdResponse.h"
#include "game/services/GameUtils.h"
#include "game/services/PhoneServices.h"

std::string QuillonClient::platform() {
  return platform_.empty() ? std::string(PreferenceConfig::PLATFORM_ANDROID) : platform_;
}

int QuillonClient::versionCode() { return versionCode_; }

void QuillonClient::Initialize(engine::World& world) {
  PhoneServices* services = PhoneServices::Find(world);
  if (!services) {
    LogUtils::LogError("QuillonClient: no phone services");
    return;
  }
  versionCode_ = services->Settings().versionCode;
  // A platform given through SetPlatform before this point wins over the settings; if neither
  // names one, platform() answers with the Android constant.
  if (platform_.empty() && !services->Settings().platform.empty()) platform_ = services->Settings().platform;
  BrixGameConfig config = LoadBrixGameConfig(GameUtility::PersistentDataPath());
  // Read before the check starts, so the callback carries plain copies of both flags and needs
  // neither the config nor the services.
  bool required = config.isInternetConnectionRequired;
  engine::World* w = &world;
  bool configured = !services->BaseUrl().empty();
  ConnectionHandler::CheckForInternetConnection(*services, 10000, [w, required, configured](bool connected) {
    if (connected) {
      GetAppConfig(*w);
      return;
    }
    if (configured) LogUtils::Log("Studio server: no internet connection");  // else the services said so at start
    // Depends on the game's config alone, so the popup appears even when no studio server is
    // configured.
    if (required) GameUtils::ShowDialog(*w, PopupType::CONNECTION_REQUIRED);
  });
  // Not tied to the callback above: reminders are set up whatever the connection check finds.
  DailyReminder::NotificationHandler::NotificationInitialize(*services);
}

void QuillonClient::GetAppConfig(engine::World& world) {
  PhoneServices* services = PhoneServices::Find(world);
  // Without a server address no request is sent and currentAppData keeps its earlier value.
  if (!services || services->BaseUrl().empty()) return;
  currentRequest = BasePost{services->Settings().appIdentifier, platform()};
  engine::services::HttpRequest req;
  req.method = "POST";
  req.url = services->BaseUrl() + QuillonServerConfig::GAME_ADS_CONFIG_PATH;
  req.body = currentRequest.ToJson();
  engine::World* w = &world;
  services->Http().Send(std::move(req), [w](const engine::services::HttpResponse& r) {
    HandleAppConfigAnswer(*w, r.status, r.body, r.error);
  });
}

void QuillonClient::HandleAppConfigAnswer(engine::World& world, int status, const std::string& body,
                                          const std::string& error) {
  // Every fault leaves the game as if no answer had come, with one line saying why.
  if (!error.empty()) {
    LogUtils::LogWarning("Studio server: Error " + error);
    return;
  }
  GameAdResponse response;
  std::string why;
  // Two codes must match: the HTTP status here, and further down the code inside the body. Only
  // when both do is currentAppData replaced.
  if (status != QuillonServerConfig::SUCCESS_CODE) {
    LogUtils::LogWarning("Studio server: Error the server answered " + std::to_string(status));
    return;
  }
  if (!GameAdResponse::Parse(body, response, why)) {
    LogUtils::LogWarning("Studio server: Error " + why);
    return;
  }
  LogUtils::Log("Studio server: Success " + body);
  if (response.code != QuillonServerConfig::SUCCESS_CODE) return;
  currentAppData = response.data;
  // Any different version counts, not just a higher one, and 0 means the server named none. With
  // 12 installed, an answer of 12 or 0 stays quiet while 11 or 13 raises the popup. versionCode()
  // is 0 until Initialize has run, so before that any nonzero answer would raise it.
  if (currentAppData.version_code != 0 && currentAppData.version_code != versionCode())
    GameUtils::ShowDialog(world, PopupType::UPDATE);
}
