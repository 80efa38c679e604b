#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

class Log {
 public:
  static void SetLevel(LogLevel l) { level_ = l; }
  static LogLevel Level() { return level_; }
  static bool ParseLevel(std::string_view s, LogLevel& out);
  static void Write(LogLevel l, std::string_view message);
  static void Debug(std::string_view m) { Write(LogLevel::Debug, m); }
  static void Info(std::string_view m) { Write(LogLevel::Info, m); }
  static void Warning(std::string_view m) { Write(LogLevel::Warning, m); }
  static void Error(std::string_view m) { Write(LogLevel::Error, m); }
  // Tests capture lines here; null restores stderr.
  static void SetSink(std::function<void(LogLevel, std::string_view)> sink) { sink_ = std::move(sink); }

 private:
  static inline LogLevel level_ = LogLevel::Info;
  static inline std::function<void(LogLevel, std::string_view)> sink_;
};

}  // namespace engine
