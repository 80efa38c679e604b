#pragma once
// Receives every engine log line while it lives; the newest sink wins and the one before comes back
// when it goes. With none alive, lines go to stderr.
#include <functional>
#include <string_view>

namespace engine {

enum class LogLevel;

class LogSink {
 public:
  using Receiver = std::function<void(LogLevel, std::string_view)>;
  explicit LogSink(Receiver receiver);
  ~LogSink();
  LogSink(const LogSink&) = delete;
  LogSink& operator=(const LogSink&) = delete;

 private:
  friend class Log;
  Receiver receiver_;
  LogSink* previous_;
};

}  // namespace engine
