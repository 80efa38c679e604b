/*
 * Appends events to a file as one JSON object per line and reads such a file back. Append builds
 * the line, opens the file on first use and rotates it when the line would pass the limit. size_
 * is taken from the file at opening and then grows with each write, so an append to an open file
 * needs no new size query. After a failed open fd_ stays -1, which makes the next Append try
 * again.
 */
#include "engine/services/analytics/EventLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "engine/core/FileRead.h"
#include "engine/core/Log.h"

namespace engine::services {

EventLog::EventLog(std::string path, uint64_t rotateBytes) : path_(std::move(path)), rotateBytes_(rotateBytes) {}

EventLog::~EventLog() {
  if (fd_ >= 0) ::close(fd_);
}

std::string EventLog::NowText() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  // The part within the second: 1700000000123 ms since the epoch gives 123.
  int ms = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return buf;
}

bool EventLog::Open() {
  if (fd_ >= 0) return true;
  // Non-blocking and only a regular file, so a FIFO in the log's place cannot hang the game.
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NONBLOCK | O_CLOEXEC, 0644);
  // ENXIO: a FIFO nobody reads.
  int rc = fd_ < 0 ? (errno == ENXIO ? kNotRegularFile : errno) : 0;
  struct stat st{};
  // Checks the open descriptor, not the path, so the file tested is the one written to.
  if (fd_ >= 0 && (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode))) {
    ::close(fd_);
    fd_ = -1;
    rc = kNotRegularFile;
  }
  if (fd_ < 0) {
    if (!openFailed_) Log::Error("Analytics: cannot open " + path_ + ": " + DescribeFileError(rc));
    openFailed_ = true;  // said once; every later event tries again quietly
    return false;
  }
  openFailed_ = false;
  size_ = static_cast<uint64_t>(st.st_size);
  // A line torn by a crash is closed off so the next line starts clean.
  if (size_ > 0) {
    // fd_ is write-only, so the last byte is read through a second descriptor. If that fails, last
    // stays a newline and nothing is added.
    int rfd = -1;
    char last = '\n';
    if (OpenForReading(path_, rfd) == 0) {
      if (::pread(rfd, &last, 1, static_cast<off_t>(size_ - 1)) != 1) last = '\n';
      ::close(rfd);
    }
    if (last != '\n' && ::write(fd_, "\n", 1) == 1) ++size_;
  }
  return true;
}

// Closes and renames first, so that Open creates a new file at the path. If the rename fails, Open
// takes up the old file again and lines still go in past the limit, with another rotation tried at
// the next one.
bool EventLog::Rotate() {
  ::close(fd_);
  fd_ = -1;
  std::string old = path_ + ".1";
  if (std::rename(path_.c_str(), old.c_str()) != 0) Log::Warning("Analytics: cannot rotate " + path_);
  return Open();
}

bool EventLog::Append(const std::string& stream, const std::string& name, const std::vector<EventParameter>& parameters) {
  nlohmann::json params = nlohmann::json::object();
  for (const EventParameter& p : parameters) {
    if (const auto* s = std::get_if<std::string>(&p.value))
      params[p.name] = *s;
    else
      params[p.name] = std::get<double>(p.value);
  }
  nlohmann::json line = {{"time", NowText()}, {"stream", stream}, {"name", name}, {"parameters", params}};
  // The replace handler substitutes invalid UTF-8 in names or values; the default handler would
  // throw.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  if (!Open()) return false;
  // With a limit of 100, a size of 90 and a 20-byte line, 110 > 100 rotates first. An empty file
  // is not rotated, so a line longer than the limit still gets written.
  if (size_ > 0 && size_ + text.size() > rotateBytes_ && !Rotate()) return false;
  // One write per line: with O_APPEND the line lands whole or, on a crash, as the torn tail.
  const char* p = text.data();
  size_t left = text.size();
  // A write may take only part of the line: 30 of 50 bytes leaves 20 for the next pass.
  while (left > 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      Log::Error("Analytics: cannot write " + path_ + ": " + std::strerror(errno));
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
    size_ += static_cast<uint64_t>(n);
  }
  return true;
}

EventLog::ReadResult EventLog::Read(const std::string& path) {
  ReadResult out;
  std::string content;
  out.error = ReadRegularFile(path, content);
  if (out.error) return out;
  out.opened = true;
  size_t pos = 0;
  while (pos < content.size()) {
    size_t nl = content.find('\n', pos);
    if (nl == std::string::npos) {  // the torn tail
      ++out.skipped;
      break;
    }
    std::string_view line(content.data() + pos, nl - pos);
    pos = nl + 1;
    if (line.empty()) continue;
    // Parsing with exceptions off gives a discarded value for bad text, counted as skipped like a
    // line without a text name or stream.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("name") || !j["name"].is_string() ||
        !j.contains("stream") || !j["stream"].is_string()) {
      ++out.skipped;
      continue;
    }
    EventRecord r;
    r.name = j["name"].get<std::string>();
    r.stream = j["stream"].get<std::string>();
    if (j.contains("time") && j["time"].is_string()) r.time = j["time"].get<std::string>();
    if (j.contains("parameters") && j["parameters"].is_object()) r.parameters = j["parameters"];
    out.records.push_back(std::move(r));
  }
  return out;
}

}  // namespace engine::services
