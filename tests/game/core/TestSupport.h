/*
 * Gives the tests small helpers for fixture paths, whole-file reads and writes, sorted folder
 * listings, scratch folders and captured log lines. The two classes tie their effect to their
 * lifetime: one removes its folder when destroyed, the other collects log lines until it goes
 * away.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/core/LogUtils.h"
#include "game/core/GameLogSink.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro, Clang through __has_feature. That test is nested below
// because a preprocessor without __has_feature could not parse the call in a combined condition.
#define MR_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MR_UNDER_ASAN 1
#endif
#endif
#ifndef MR_UNDER_ASAN
#define MR_UNDER_ASAN 0
#endif

namespace testsupport {

// Forking a sanitized process copies its large shadow mappings, so fork-heavy tests do fewer
// rounds there; the full count runs in the plain build.
inline constexpr bool kUnderAsan = MR_UNDER_ASAN;

inline std::string Fixture(const std::string& name) { return std::string(MR_CORE_FIXTURES) + "/" + name; }

// Stream-buffer iterators keep whitespace and zero bytes. A file that can't be opened gives an
// empty vector, not an error.
inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<std::string> ListDir(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // Directory iteration has no fixed order, so sorting lets tests compare with a literal list.
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder under the system temp folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "mr-core-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable buffer.
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() {
    // The error-code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() : sink_([this](LogLevel level, const std::string& line) { lines.push_back({level, line}); }) {}
  bool Has(LogLevel level, const std::string& text) const {
    for (const auto& [l, s] : lines) {
      if (l == level && s.find(text) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<std::pair<LogLevel, std::string>> lines;

 private:
  // Declared after the list its callback fills, so it is built later and destroyed first.
  GameLogSink sink_;
};

}  // namespace testsupport
