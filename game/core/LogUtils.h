#pragma once

#include <string>
#include <string_view>

enum class LogLevel { Info, Warning, Error };

class GameLogSink;

// The game's log. Every line carries TAG. `isLogged` silences the info level only: storage
// warnings and errors are always written.
class LogUtils {
 public:
  static constexpr std::string_view TAG = "Merge: ";
  static inline bool isLogged = true;


  static void Log(std::string_view mess);
  static void LogWarning(std::string_view mess);
  static void LogError(std::string_view mess);
  static void Write(LogLevel level, std::string_view mess);

 private:
  friend class GameLogSink;  // lines go to the newest GameLogSink alive
  static inline GameLogSink* sink_ = nullptr;
};
