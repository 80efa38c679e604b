#pragma once
// Local notifications: channels, a schedule, the notification that launched the app.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace engine::services {

enum class Importance { Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  Importance importance = Importance::Default;
};

struct GameNotification {
  int id = 0;
  std::string channel;
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  int64_t fireTime = 0;  // seconds since the epoch
};

struct NotificationIntent {
  int id = 0;
  std::string channel;
  GameNotification notification;
};

class NotificationService {
 public:
  virtual ~NotificationService() = default;
  virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
  virtual void CancelAllDisplayedNotifications() = 0;
  virtual void CancelAllScheduledNotifications() = 0;
  virtual std::optional<NotificationIntent> GetLastNotificationIntent() const = 0;
  // Returns the new notification's id.
  virtual int SendNotification(GameNotification notification, const std::string& channelId) = 0;
  // The device's clock, seconds since the epoch.
  virtual int64_t Now() const = 0;

  // A notification came due while the game is running.
  Event<const GameNotification&> Shown;
};

}  // namespace engine::services
