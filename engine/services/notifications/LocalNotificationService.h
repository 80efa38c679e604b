#pragma once
// Keeps the channels and the schedule in a JSON file in the data folder (rewritten atomically on every
// change), and shows a notification that comes due while the game runs: it leaves the schedule, joins
// the displayed list and raises Shown.
#include "engine/services/notifications/NotificationService.h"

namespace engine::services {

class LocalNotificationService : public NotificationService {
 public:
  explicit LocalNotificationService(std::string file);

  void RegisterNotificationChannel(const NotificationChannel& channel) override;
  void CancelAllDisplayedNotifications() override;
  void CancelAllScheduledNotifications() override;
  std::optional<NotificationIntent> GetLastNotificationIntent() const override { return intent_; }
  int SendNotification(GameNotification notification, const std::string& channelId) override;
  int64_t Now() const override;

  // Shows what is due; call once a frame.
  void Update();

  void SetLaunchIntent(std::optional<NotificationIntent> intent) { intent_ = std::move(intent); }
  // Pins the clock (tests, --now); nullopt follows the system clock.
  void SetNow(std::optional<int64_t> now) { now_ = now; }

  const std::vector<GameNotification>& Scheduled() const { return scheduled_; }
  const std::vector<GameNotification>& Displayed() const { return displayed_; }
  const std::vector<NotificationChannel>& Channels() const { return channels_; }

  // Reads a schedule file; false when it is missing or unreadable.
  static bool ReadFile(const std::string& file, std::vector<NotificationChannel>& channels,
                       std::vector<GameNotification>& scheduled, std::string* why = nullptr);
  // "2026-12-25 10:30:00" in local time.
  static std::string LocalTimeText(int64_t t);

 private:
  void Save() const;
  int TakeId();

  std::string file_;
  std::vector<NotificationChannel> channels_;
  std::vector<GameNotification> scheduled_;
  std::vector<GameNotification> displayed_;
  std::optional<NotificationIntent> intent_;
  std::optional<int64_t> now_;
  int64_t nextId_ = 1;
};

}  // namespace engine::services
