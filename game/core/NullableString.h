#pragma once
// A string member of the .NET record: text, or null. The game reads it as text ("" for null); the
// profile file and its JSON keep the null.
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>

class NullableString {
 public:
  NullableString() = default;
  NullableString(std::string s) : s_(std::move(s)) {}
  NullableString(const char* s) : s_(s) {}
  NullableString(std::string_view s) : s_(s) {}
  NullableString(std::nullptr_t) : null_(true) {}

  bool IsNull() const { return null_; }
  const std::string& str() const { return s_; }
  operator const std::string&() const { return s_; }
  bool empty() const { return s_.empty(); }

  bool operator==(const NullableString&) const = default;
  friend bool operator==(const NullableString& a, const std::string& b) { return !a.null_ && a.s_ == b; }
  friend bool operator==(const NullableString& a, std::string_view b) { return !a.null_ && a.s_ == b; }
  friend bool operator==(const NullableString& a, const char* b) { return !a.null_ && a.s_ == b; }
  friend std::ostream& operator<<(std::ostream& os, const NullableString& s) {
    return s.null_ ? os << "null" : os << s.s_;
  }

 private:
  std::string s_;
  bool null_ = false;
};
