#include "game/core/LogUtils.h"

#include <iostream>

void LogUtils::Log(std::string_view mess) { Write(LogLevel::Info, mess); }
void LogUtils::LogWarning(std::string_view mess) { Write(LogLevel::Warning, mess); }
void LogUtils::LogError(std::string_view mess) { Write(LogLevel::Error, mess); }

void LogUtils::Write(LogLevel level, std::string_view mess) {
  if (level == LogLevel::Info && !isLogged) return;
  std::string line;
  line.reserve(TAG.size() + mess.size());
  line.append(TAG).append(mess);
  if (sink) {
    sink(level, line);
    return;
  }
  static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
  std::clog << kPrefix[static_cast<int>(level)] << line << '\n';
}
