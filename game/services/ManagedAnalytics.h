#pragma once
// The world's analytics seam, answered by the analytics manager: events go out only once it is
// initialised, and there is nothing to send to before it exists.
#include "game/core/Analytics.h"

namespace engine {
class World;
}

class ManagedAnalytics : public Analytics {
 public:
  explicit ManagedAnalytics(engine::World& world) : world_(world) {}
  void LogEvent(const std::string& name, const std::string& param, const std::string& value) override;
  void LogAttributionEvent(const std::string& name) override;

 private:
  engine::World& world_;
};
