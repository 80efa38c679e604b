#pragma once
// The spin reminder: every free spin adds one reminder a day later.
#include <string>

class PhoneServices;
namespace engine {
class World;
}
namespace engine::services {
class NotificationService;
}

namespace SpinReminder {

class NotificationHandler {
 public:
  static inline std::string m_Title = "We Miss You!";
  static inline std::string m_Desc = "Let's get more big bonuses in daily spins NOW!!!";
  static constexpr const char* _Icon_Small = "notify_icon_small";
  static constexpr const char* _Icon_Large = "notify_icon_large";
  static constexpr const char* _Channel_Title = "Spin Already";
  static constexpr const char* _Channel_Description = "Spin and get reward.";

  static std::string _Channel_Id(const std::string& appIdentifier) { return appIdentifier + "_notify_spin_already"; }

  // The current world's phone services; nothing when there are none.
  static void NotificationInitialize(engine::World& world);
  static void NotificationInitialize(PhoneServices& services);
  static void NotificationInitialize(engine::services::NotificationService& service, const std::string& appIdentifier);
};

}  // namespace SpinReminder
