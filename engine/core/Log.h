/*
 * Static front end for logging, whose level and current sink are shared by the whole program.
 */
#pragma once
#include <string>
#include <string_view>

namespace engine {

class LogSink;

// Order and values matter: Write compares levels and uses them to index its name table, and Off
// ranks above every message level.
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

 private:
  friend class LogSink;  // lines go to the newest LogSink alive
  static inline LogLevel level_ = LogLevel::Info;
  // Not owned; each sink links and unlinks itself.
  static inline LogSink* sink_ = nullptr;
};

}  // namespace engine
