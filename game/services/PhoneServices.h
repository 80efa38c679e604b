#pragma once
// The phone SDKs the game talks to, as one object that lives with the world: the analytics, attribution,
// push, remote-configuration, notification, review and HTTP services. Its Update delivers their answers
// on the main thread once a frame.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/services/analytics/EventLog.h"
#include "engine/services/analytics/LocalAnalyticsService.h"
#include "engine/services/analytics/LocalAttributionService.h"
#include "engine/services/analytics/PushMessagingService.h"
#include "engine/services/analytics/StudioRemoteConfig.h"
#include "engine/services/http/HttpService.h"
#include "engine/services/notifications/LocalNotificationService.h"
#include "engine/services/review/ReviewService.h"
#include "game/services/ConnectionHandler.h"
#include "game/services/StudioSettings.h"

class PhoneServices : public engine::Component {
 public:
  struct Options {
    std::string dataDir;   // persistent data folder
    std::string baseUrl;   // studio server
    std::string caFile;    // trust only this CA (tests); empty: the system store
    StudioSettings settings;
    ConnectionProbes probes;
  };

  // Call once, right after AddComponent.
  void Configure(Options options);
  // The world's one PhoneServices, made on a kept object with the app's settings when missing.
  static PhoneServices& Ensure(engine::World& world);
  static PhoneServices* Find(engine::World& world);

  void Update() override;

  const StudioSettings& Settings() const { return options_.settings; }
  // Empty when no studio server is configured or its address is refused.
  const std::string& BaseUrl() const { return options_.baseUrl; }
  const ConnectionProbes& Probes() const { return options_.probes; }

  engine::services::EventLog& Events() { return *eventLog_; }
  engine::services::LocalAnalyticsService& Analytics() { return *analytics_; }
  engine::services::LocalAttributionService& Attribution() { return *attribution_; }
  engine::services::LocalPushMessagingService& Push() { return push_; }
  engine::services::StudioRemoteConfig& RemoteConfig() { return *remote_; }
  engine::services::HttpService& Http() { return *http_; }
  engine::services::LocalNotificationService& Notifications() { return *notifications_; }
  engine::services::LocalReviewService& Review() { return *review_; }

  static constexpr const char* ANALYTICS_FILE = "/analytics.jsonl";
  static constexpr const char* NOTIFICATIONS_FILE = "/notifications.json";

 private:
  Options options_;
  std::unique_ptr<engine::services::EventLog> eventLog_;
  std::unique_ptr<engine::services::LocalAnalyticsService> analytics_;
  std::unique_ptr<engine::services::LocalAttributionService> attribution_;
  engine::services::LocalPushMessagingService push_;
  std::unique_ptr<engine::services::HttpService> http_;
  std::unique_ptr<engine::services::StudioRemoteConfig> remote_;
  std::unique_ptr<engine::services::LocalNotificationService> notifications_;
  std::unique_ptr<engine::services::LocalReviewService> review_;
};
