#pragma once
// Analytics and attribution events. This base sends nothing.
#include <string>

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void LogEvent(const std::string& name, const std::string& param, const std::string& value) {
    (void)name, (void)param, (void)value;
  }
  virtual void LogAttributionEvent(const std::string& name) { (void)name; }
};
