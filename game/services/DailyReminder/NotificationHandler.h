#pragma once
// The daily reminder: every start replaces the pending reminders with one for the next 10:30.
#include <cstdint>
#include <string>
#include <vector>

class PhoneServices;
namespace engine {
class Preferences;
class World;
}
namespace engine::services {
class NotificationService;
}

namespace DailyReminder {

class NotificationHandler {
 public:
  static inline std::string m_Title = "We Miss You!";
  static inline std::string m_Desc = "Let's get more big bonuses in daily spins NOW!!!";
  static constexpr const char* _Icon_Small = "notify_icon_small";
  static constexpr const char* _Icon_Large = "notify_icon_large";
  static constexpr const char* _Channel_Title = "Daily Reminders";
  static constexpr const char* _Channel_Description = "Get daily updates to see anything you missed.";
  static inline std::vector<std::string> Handled_Ids;

  static std::string _Channel_Id(const std::string& appIdentifier) { return appIdentifier + "_notify_daily_reminder"; }

  // The current world's phone services; nothing when there are none.
  static void NotificationInitialize(engine::World& world);
  static void NotificationInitialize(PhoneServices& services);
  // `prefs`: the game's preferences, where "notifications" may turn them off.
  static void NotificationInitialize(engine::services::NotificationService& service, const std::string& appIdentifier,
                                     const std::string& dataFolder, const engine::Preferences& prefs);
  // Today at 10:30:00 local time, or tomorrow when that is not later than `now`.
  static int64_t NextFireTime(int64_t now);
};

}  // namespace DailyReminder
