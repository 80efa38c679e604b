/*
 * Sends each log line to the newest sink or, with none, to stderr. Sinks form a linked chain
 * through previous_.
 */
#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/LogSink.h"

namespace engine {

// Matches lower case only; an unknown word leaves out unchanged.
bool Log::ParseLevel(std::string_view s, LogLevel& out) {
  if (s == "debug") out = LogLevel::Debug;
  else if (s == "info") out = LogLevel::Info;
  else if (s == "warning" || s == "warn") out = LogLevel::Warning;
  else if (s == "error") out = LogLevel::Error;
  else if (s == "off") out = LogLevel::Off;
  else return false;
  return true;
}

void Log::Write(LogLevel l, std::string_view message) {
  // Comes before the level test, so a sink also receives lines below the level.
  if (sink_) { sink_->receiver_(l, message); return; }
  if (l < level_) return;
  static const char* names[] = {"debug", "info", "warning", "error", "off"};
  // The explicit length is needed because a string_view may lack a terminating zero.
  std::fprintf(stderr, "[%s] %.*s\n", names[static_cast<int>(l)], static_cast<int>(message.size()), message.data());
}

LogSink::LogSink(Receiver receiver) : receiver_(std::move(receiver)), previous_(Log::sink_) { Log::sink_ = this; }

LogSink::~LogSink() {
  // Sinks usually die in reverse order; one that goes out of turn is unlinked where it stands.
  if (Log::sink_ == this) {
    Log::sink_ = previous_;
    return;
  }
  for (LogSink* s = Log::sink_; s; s = s->previous_)
    if (s->previous_ == this) {
      // If B dies first in the chain C, B, A, then C now points to A.
      s->previous_ = previous_;
      return;
    }
}

}  // namespace engine
