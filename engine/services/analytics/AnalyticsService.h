#pragma once
// The analytics SDK as the game sees it: a dependency check, collection on/off, named events.
#include <functional>
#include <string>
#include <vector>

#include "engine/services/analytics/EventLog.h"

namespace engine::services {

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* ToString(DependencyStatus s);

class AnalyticsService {
 public:
  virtual ~AnalyticsService() = default;
  virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
  virtual void SetCollectionEnabled(bool on) = 0;
  virtual void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) = 0;
};

}  // namespace engine::services
