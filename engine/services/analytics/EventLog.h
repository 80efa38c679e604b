#pragma once
// The JSON-lines file the local analytics and attribution services write: one line per event,
// {"time": ISO-8601 UTC, "stream": "analytics"|"attribution", "name": ..., "parameters": {...}}.
// Each line goes out in one append, so a crash loses at most the line being written; a torn last
// line is closed off when the file is opened again and skipped when read. At 10 MB the file moves
// to NAME.1 (replacing an older one) and a new file begins.
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine::services {

using EventValue = std::variant<std::string, double>;

struct EventParameter {
  std::string name;
  EventValue value;
};

struct EventRecord {
  std::string time;
  std::string stream;
  std::string name;
  nlohmann::json parameters = nlohmann::json::object();
};

class EventLog {
 public:
  static constexpr uint64_t kRotateBytes = 10ull * 1024 * 1024;

  explicit EventLog(std::string path, uint64_t rotateBytes = kRotateBytes);
  ~EventLog();
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  bool Append(const std::string& stream, const std::string& name, const std::vector<EventParameter>& parameters);
  const std::string& Path() const { return path_; }

  struct ReadResult {
    std::vector<EventRecord> records;
    int skipped = 0;  // torn or unreadable lines
    bool opened = false;
    int error = 0;  // why it was not opened: an errno value or kNotRegularFile
  };
  static ReadResult Read(const std::string& path);

  // Tests pin the clock.
  static std::string NowText();

 private:
  bool Open();
  bool Rotate();

  std::string path_;
  uint64_t rotateBytes_;
  int fd_ = -1;
  uint64_t size_ = 0;
  bool openFailed_ = false;
};

}  // namespace engine::services
