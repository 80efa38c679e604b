#include "game/services/SpinReminder/NotificationHandler.h"

#include "engine/services/notifications/NotificationService.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

namespace SpinReminder {

void NotificationHandler::NotificationInitialize(PhoneServices& services) {
  NotificationInitialize(services.Notifications(), services.Settings().appIdentifier);
}

void NotificationHandler::NotificationInitialize(NotificationService& service, const std::string& appIdentifier) {
  service.RegisterNotificationChannel({_Channel_Id(appIdentifier), _Channel_Title, _Channel_Description,
                                       Importance::Default});
  GameNotification n;
  n.title = m_Title;
  n.text = m_Desc;
  n.smallIcon = _Icon_Small;
  n.largeIcon = _Icon_Large;
  n.fireTime = service.Now() + 24 * 3600;  // a day ahead on the local clock
  service.SendNotification(n, _Channel_Id(appIdentifier));
}

}  // namespace SpinReminder
