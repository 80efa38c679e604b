/*
 * Schedules the daily reminder. The shorter overloads gather the service, app identifier, data
 * folder and preferences for the last one, which clears displayed notifications, checks whether a
 * notification opened the game, respects the player's setting and then schedules a single
 * reminder.
 */
#include "game/services/DailyReminder/NotificationHandler.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "engine/core/Preferences.h"
#include "engine/services/notifications/LocalNotificationService.h"
#include "game/core/BrixGameConfig.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "engine/core/World.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

namespace DailyReminder {

// At 09:00 this gives 10:30 today; at 10:30:00 exactly, or later, it gives 10:30 tomorrow.
int64_t NotificationHandler::NextFireTime(int64_t now) {
  std::time_t t = static_cast<std::time_t>(now);
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = 10;
  tm.tm_min = 30;
  tm.tm_sec = 0;
  // A negative value lets mktime work out whether daylight saving applies at that time.
  tm.tm_isdst = -1;
  std::time_t fire = std::mktime(&tm);
  if (fire <= t) {
    localtime_r(&t, &tm);
    // mktime normalises a day past the month's end, so 32 January becomes 1 February. Adding a
    // calendar day rather than 24 hours keeps the time at 10:30 across a clock change.
    tm.tm_mday += 1;
    tm.tm_hour = 10;
    tm.tm_min = 30;
    tm.tm_sec = 0;
    tm.tm_isdst = -1;
    fire = std::mktime(&tm);
  }
  return fire;
}

void NotificationHandler::NotificationInitialize(engine::World& world) {
  if (PhoneServices* p = PhoneServices::Find(world)) NotificationInitialize(*p);
}

void NotificationHandler::NotificationInitialize(PhoneServices& services) {
  NotificationInitialize(services.Notifications(), services.Settings().appIdentifier, GameUtility::PersistentDataPath(),
                         engine::Preferences::Of(services));
}

void NotificationHandler::NotificationInitialize(NotificationService& service, const std::string& appIdentifier,
                                                 const std::string& dataFolder, const engine::Preferences& prefs) {
  LogUtils::Log("NotificationManager: Start");
  BrixGameConfig config = LoadBrixGameConfig(dataFolder);
  m_Title = config.notificationTitle;
  m_Desc = config.notificationDesc;
  service.CancelAllDisplayedNotifications();

  if (auto intent = service.GetLastNotificationIntent()) {
    std::string id = std::to_string(intent->id);
    LogUtils::Log("Notification intent: id " + id + ", channel " + intent->channel + ", " +
                  intent->notification.title + " - " + intent->notification.text);
    // An intent id seen for the first time is recorded and ends the setup here. The list is
    // static, so a later call in the same process with that id carries on to scheduling.
    if (std::find(Handled_Ids.begin(), Handled_Ids.end(), id) == Handled_Ids.end()) {
      Handled_Ids.push_back(id);
      return;
    }
  }
  LogUtils::Log("notification_intent_data is null or already handled");

  std::string pref = prefs.GetString("notifications", "");
  // Lower-cased so that "False" and "FALSE" also turn reminders off; an unset preference leaves
  // them on.
  std::transform(pref.begin(), pref.end(), pref.begin(), [](unsigned char c) { return std::tolower(c); });
  if (pref == "false") {
    LogUtils::Log("Notifications Disabled");
    return;
  }
  service.RegisterNotificationChannel({_Channel_Id(appIdentifier), _Channel_Title, _Channel_Description,
                                       Importance::Default});
  // Pending reminders go before the new one is sent, so repeated starts don't pile them up.
  service.CancelAllScheduledNotifications();
  GameNotification n;
  n.title = m_Title;
  n.text = m_Desc;
  n.smallIcon = _Icon_Small;
  n.largeIcon = _Icon_Large;
  n.fireTime = NextFireTime(service.Now());
  service.SendNotification(n, _Channel_Id(appIdentifier));
  LogUtils::Log("Delivery Time: " + LocalNotificationService::LocalTimeText(n.fireTime));
}

}  // namespace DailyReminder
