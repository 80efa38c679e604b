#pragma once
// Receives every game log line (already tagged) while it lives; the newest sink wins and the one before
// comes back when it goes. With none alive, lines go to stderr.
#include <functional>
#include <string>

enum class LogLevel;

class GameLogSink {
 public:
  using Receiver = std::function<void(LogLevel, const std::string&)>;
  explicit GameLogSink(Receiver receiver);
  ~GameLogSink();
  GameLogSink(const GameLogSink&) = delete;
  GameLogSink& operator=(const GameLogSink&) = delete;

 private:
  friend class LogUtils;
  Receiver receiver_;
  GameLogSink* previous_;
};
