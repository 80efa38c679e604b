#pragma once

#include <functional>
#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

// The game's log. Every line carries TAG. `isLogged` silences the info level only: storage
// warnings and errors are always written.
class LogUtils {
 public:
  static constexpr std::string_view TAG = "Merge: ";
  static inline bool isLogged = true;

  // Receives every line written (already tagged). Empty: lines go to stderr.
  static inline std::function<void(LogLevel, const std::string&)> sink;

  static void Log(std::string_view mess);
  static void LogWarning(std::string_view mess);
  static void LogError(std::string_view mess);
  static void Write(LogLevel level, std::string_view mess);
};
