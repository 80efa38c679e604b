/*
 * Tags each message and routes it to the newest sink, or to the standard log stream when there is
 * none. Sinks form a chain through previous_, headed by LogUtils::sink_.
 */
#include "game/core/LogUtils.h"

#include <iostream>

#include "game/core/GameLogSink.h"

void LogUtils::Log(std::string_view mess) { Write(LogLevel::Info, mess); }
void LogUtils::LogWarning(std::string_view mess) { Write(LogLevel::Warning, mess); }
void LogUtils::LogError(std::string_view mess) { Write(LogLevel::Error, mess); }

void LogUtils::Write(LogLevel level, std::string_view mess) {
  if (level == LogLevel::Info && !isLogged) return;
  std::string line;
  line.reserve(TAG.size() + mess.size());
  line.append(TAG).append(mess);
  if (sink_) {
    sink_->receiver_(level, line);
    return;
  }
  // Indexed by the level's value, so the order must follow LogLevel: Warning is 1.
  static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
  std::clog << kPrefix[static_cast<int>(level)] << line << '\n';
}

GameLogSink::GameLogSink(Receiver receiver) : receiver_(std::move(receiver)), previous_(LogUtils::sink_) {
  LogUtils::sink_ = this;
}

GameLogSink::~GameLogSink() {
  if (LogUtils::sink_ == this) {
    LogUtils::sink_ = previous_;
    return;
  }
  // Destroyed out of order: the newer sink that points here must skip to the one before.
  for (GameLogSink* s = LogUtils::sink_; s; s = s->previous_)
    if (s->previous_ == this) {
      s->previous_ = previous_;
      return;
    }
}
