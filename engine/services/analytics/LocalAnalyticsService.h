#pragma once
// Analytics to the JSON-lines event log in the data folder (stream "analytics"). Events logged while
// collection is off are not recorded, as with the real SDK. The dependency check answers on Pump().
#include "engine/services/analytics/AnalyticsService.h"

namespace engine::services {

class LocalAnalyticsService : public AnalyticsService {
 public:
  explicit LocalAnalyticsService(EventLog& log) : log_(log) {}
  // What the dependency check answers (tests script a failing device).
  void SetDependencyStatus(DependencyStatus s) { status_ = s; }

  void CheckAndFixDependencies(std::function<void(DependencyStatus)> done) override;
  void SetCollectionEnabled(bool on) override { collecting_ = on; }
  void LogEvent(const std::string& name, const std::vector<EventParameter>& parameters) override;
  bool Collecting() const { return collecting_; }
  // Delivers the dependency check's answer, like the SDK's continuation a frame later.
  void Pump();

 private:
  EventLog& log_;
  DependencyStatus status_ = DependencyStatus::Available;
  bool collecting_ = false;
  std::vector<std::function<void(DependencyStatus)>> checks_;
};

}  // namespace engine::services
