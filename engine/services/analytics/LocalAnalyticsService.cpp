/*
 * Holds dependency-check callbacks until Pump() answers them with the status set at that moment,
 * and passes events to the log only while collection is on.
 */
#include "engine/services/analytics/LocalAnalyticsService.h"

namespace engine::services {

const char* ToString(DependencyStatus s) {
  switch (s) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
  }
  return "Unknown";
}

void LocalAnalyticsService::CheckAndFixDependencies(std::function<void(DependencyStatus)> done) {
  if (done) checks_.push_back(std::move(done));
}

void LocalAnalyticsService::Pump() {
  // Moved out first, so a callback that asks for another check lands in the emptied member and
  // waits for the next Pump().
  auto ready = std::move(checks_);
  checks_.clear();
  for (auto& fn : ready) fn(status_);
}

void LocalAnalyticsService::LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) {
  if (collecting_) log_.Append("analytics", name, parameters);
}

}  // namespace engine::services
