/*
 * Keeps logged events and attribution names in two separate lists, each in call order.
 */
#pragma once
#include <string>
#include <vector>

#include "game/core/Analytics.h"

class RecordingAnalytics : public Analytics {
 public:
  struct Event {
    std::string name, param, value;
    /* Memberwise equality lets an expected Event be compared directly with a recorded one. */
    bool operator==(const Event&) const = default;
  };
  void LogEvent(const std::string& name, const std::string& param, const std::string& value) override {
    events.push_back({name, param, value});
  }
  void LogAttributionEvent(const std::string& name) override { attribution.push_back(name); }

  std::vector<Event> events;
  std::vector<std::string> attribution;
};
