/*
 * Reads authored JSON files and checks their values, turning whatever is wrong into one message an
 * author can act on. Read yields a parsed object or an error; an Entry then wraps one element of
 * it and offers typed reads that funnel through Field and Fail. The entries write into the
 * caller's error string, which doubles as their state: empty means good so far, and the first
 * message stays. That string must therefore be empty before the first Entry is used.
 */
#include "game/board/DataFile.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <cmath>
#include <cerrno>
#include <sstream>

#include "engine/core/FileRead.h"

std::string DataFile::FileName(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::optional<nlohmann::json> DataFile::Read(const std::string& path, std::string& error) {
  std::string text;
  // A non-zero result is an error code, and a missing file gets its own wording. The size argument
  // is 64 x 2^20, or 67,108,864 bytes.
  if (const int rc = engine::ReadRegularFile(path, text, size_t{64} << 20)) {
    error = FileName(path) + (rc == ENOENT ? ": is missing (" : ": cannot be read: " + engine::DescribeFileError(rc) + " (") +
            path + ")";
    return std::nullopt;
  }
  // Caught before parsing, so a blank file is reported as empty and not as a syntax error.
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) {
    error = FileName(path) + ": is empty (" + path + ")";
    return std::nullopt;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes; the author wants a line and a column.
    const size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
    size_t line = 1, column = 1;
    for (size_t i = 0; i < at; ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    std::string what = e.what();
    // Drops the parser's own prefix, position included, as ours replaces it. If the pattern is
    // absent, the text is kept whole.
    if (auto colon = what.find(": ", what.find("column")); colon != std::string::npos) what = what.substr(colon + 2);
    error = FileName(path) + ": syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) +
            ": " + what;
    return std::nullopt;
  }
  if (!j.is_object()) {
    error = FileName(path) + ": not a JSON object";
    return std::nullopt;
  }
  return j;
}

std::optional<engine::Color> DataFile::ParseHtmlColor(std::string_view t) {
  if (t.empty() || t[0] != '#') return std::nullopt;
  t.remove_prefix(1);
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // Checking all digits first means `hex` cannot return -1 in the sums below.
  for (char c : t)
    if (hex(c) < 0) return std::nullopt;
  // Alpha starts at 1, so the forms without an alpha part are opaque.
  float ch[4] = {0, 0, 0, 1};
  if (t.size() == 3) {
    // Times 17 repeats the digit: F gives 15 x 17 = 255, and 8 gives 136, the same as 88.
    for (int i = 0; i < 3; ++i) ch[i] = hex(t[static_cast<size_t>(i)]) * 17 / 255.0f;
  } else if (t.size() == 6 || t.size() == 8) {
    for (size_t i = 0; i < t.size() / 2; ++i) ch[i] = (hex(t[2 * i]) * 16 + hex(t[2 * i + 1])) / 255.0f;
  } else {
    return std::nullopt;
  }
  return engine::Color{ch[0], ch[1], ch[2], ch[3]};
}

// Returns false so that a reader can report and leave in one statement.
bool DataFile::Entry::Fail(std::string_view field, std::string_view problem) {
  if (error_.empty()) {
    error_ = file_ + ": " + label_;
    if (!field.empty()) error_ += ": field \"" + std::string(field) + "\"";
    error_ += ": " + std::string(problem);
  }
  return false;
}

const nlohmann::json* DataFile::Entry::Field(std::string_view field, bool required) {
  if (!Ok()) return nullptr;
  if (!j_.is_object()) {
    Fail("", "must be an object");
    return nullptr;
  }
  auto it = j_.find(std::string(field));
  if (it == j_.end()) {
    // For an optional field null comes back without an error, so the caller has to ask Ok() to
    // tell absent from failed.
    if (required) Fail(field, "is missing");
    return nullptr;
  }
  return &*it;
}

bool DataFile::Entry::Int(std::string_view field, int& out, long long min, long long max) {
  const nlohmann::json* v = Field(field);
  if (!v) return false;
  // The range is tested in 64 bits, before the narrowing cast. A number written as 3.0 is refused,
  // since JSON parsing stores it as floating point.
  if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
    return Fail(field, "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  out = static_cast<int>(v->get<long long>());
  return true;
}

bool DataFile::Entry::Float(std::string_view field, float& out, float min, float max) {
  const nlohmann::json* v = Field(field);
  if (!v) return false;
  if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < min || v->get<double>() > max) {
    std::ostringstream os;
    os << "must be a number from " << min << " to " << max;
    return Fail(field, os.str());
  }
  out = v->get<float>();
  return true;
}

bool DataFile::Entry::String(std::string_view field, std::string& out, bool allowEmpty) {
  const nlohmann::json* v = Field(field);
  if (!v) return false;
  if (!v->is_string() || (!allowEmpty && v->get<std::string>().empty()))
    return Fail(field, allowEmpty ? "must be a text" : "must be a non-empty text");
  out = v->get<std::string>();
  return true;
}

bool DataFile::Entry::Color(std::string_view field, engine::Color& out) {
  std::string s;
  if (!String(field, s)) return false;
  auto c = ParseHtmlColor(s);
  if (!c) return Fail(field, "\"" + s + "\" is not an HTML colour (#RRGGBB)");
  out = *c;
  return true;
}

bool DataFile::Entry::ParsePoint(const nlohmann::json& v, engine::Vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  for (const auto& c : v)
    if (!c.is_number() || !(std::abs(c.get<double>()) <= kMaxCoordinate)) return false;
  out = {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  return true;
}

bool DataFile::Entry::Vec3(std::string_view field, engine::Vec3& out) {
  const nlohmann::json* v = Field(field);
  if (!v) return false;
  if (!ParsePoint(*v, out)) return Fail(field, "must be a point [x, y, z] within 100000 of the origin");
  return true;
}
