/*
 * Schedules one local notification for the same clock time tomorrow. The overloads narrow step by
 * step, from the world to its phone services to the notification service and app identifier; the
 * last one registers the channel, fills in the notification and sends it.
 */
#include "game/services/SpinReminder/NotificationHandler.h"

#include <ctime>

#include "engine/services/notifications/NotificationService.h"
#include "engine/core/World.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

namespace SpinReminder {

void NotificationHandler::NotificationInitialize(engine::World& world) {
  if (PhoneServices* p = PhoneServices::Find(world)) NotificationInitialize(*p);
}

void NotificationHandler::NotificationInitialize(PhoneServices& services) {
  NotificationInitialize(services.Notifications(), services.Settings().appIdentifier);
}

void NotificationHandler::NotificationInitialize(NotificationService& service, const std::string& appIdentifier) {
  // The channel is registered first, because the notification is sent to it under the same id.
  service.RegisterNotificationChannel({_Channel_Id(appIdentifier), _Channel_Title, _Channel_Description,
                                       Importance::Default});
  GameNotification n;
  n.title = m_Title;
  n.text = m_Desc;
  n.smallIcon = _Icon_Small;
  n.largeIcon = _Icon_Large;
  // A day ahead on the local clock, so the reminder keeps its hour across a daylight-saving change.
  std::time_t now = static_cast<std::time_t>(service.Now());
  std::tm tm{};
  localtime_r(&now, &tm);
  // mktime carries an overflowing day: 31 January becomes day 32, which it turns into 1 February.
  tm.tm_mday += 1;
  tm.tm_isdst = -1;
  n.fireTime = std::mktime(&tm);
  service.SendNotification(n, _Channel_Id(appIdentifier));
}

}  // namespace SpinReminder
