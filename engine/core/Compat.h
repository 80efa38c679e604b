#pragma once
// C++20 pieces the browser toolchain's library (libc++ 13, Debian's emscripten) lacks: the coroutine
// names in std, std::bit_cast and floating-point std::to_chars. Elsewhere this only includes the
// standard headers; the to_chars stand-in is built everywhere so tests hold it against the real one.
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>

namespace engine::compat {

// The shortest digits that read back as the same value, and the decimal exponent of the first one, as
// std::to_chars gives them. The correctly rounded text of each length is tried first; just above a power
// of two the values that read back lie mostly on one side, so its neighbour of the same length is too.
template <class T>
bool ReadsBack(const std::string& digits, int exp10, T v) {
  const std::string text = digits.substr(0, 1) + "." + digits.substr(1) + "e" + std::to_string(exp10);
  if constexpr (std::is_same_v<T, float>) return std::strtof(text.c_str(), nullptr) == v;
  else return std::strtod(text.c_str(), nullptr) == v;
}

template <class T>
void ShortestDigits(T v, std::string& digits, int& exp10) {
  char buf[40];
  for (int precision = 0; precision < 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, static_cast<double>(v));
    const char* e = std::strchr(buf, 'e');
    digits.clear();
    for (const char* p = buf; p < e; ++p)
      if (*p >= '0' && *p <= '9') digits += *p;
    exp10 = std::atoi(e + 1);
    if (ReadsBack(digits, exp10, v)) return;
    for (int step : {1, -1}) {
      std::string d = digits;
      int i = static_cast<int>(d.size()) - 1;
      // Adds or takes one in the last place; a carry past the first digit or a leading zero is left alone.
      while (i >= 0 && d[i] == (step > 0 ? '9' : '0')) d[i--] = step > 0 ? '0' : '9';
      if (i < 0 || (i == 0 && step < 0 && d[0] == '1')) continue;
      d[i] = static_cast<char>(d[i] + step);
      if (ReadsBack(d, exp10, v)) {
        digits = d;
        return;
      }
    }
  }
}

inline std::string Scientific(const std::string& digits, int exp10) {
  std::string s(1, digits[0]);
  if (digits.size() > 1) s += "." + digits.substr(1);
  s += exp10 < 0 ? "e-" : "e+";
  std::string ex = std::to_string(exp10 < 0 ? -exp10 : exp10);
  if (ex.size() < 2) ex = "0" + ex;
  return s + ex;
}

inline std::string Fixed(const std::string& digits, int exp10) {
  if (exp10 < 0) return "0." + std::string(static_cast<size_t>(-exp10 - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exp10) + 1;
  if (digits.size() <= whole) return digits + std::string(whole - digits.size(), '0');
  return digits.substr(0, whole) + "." + digits.substr(whole);
}

template <class T>
std::to_chars_result ToChars(char* first, char* last, T v, std::chars_format fmt, bool plain) {
  std::string out;
  if (v != v) {
    out = std::signbit(v) ? "-nan" : "nan";
  } else if (std::isinf(v)) {
    out = v < 0 ? "-inf" : "inf";
  } else {
    const bool negative = std::signbit(v);
    if (negative) v = -v;
    std::string digits;
    int exp10 = 0;
    if (v == 0) {
      digits = "0";
    } else {
      ShortestDigits(v, digits, exp10);
    }
    std::string fixed = Fixed(digits, exp10);
    const std::string sci = Scientific(digits, exp10);
    if (digits.size() <= static_cast<size_t>(exp10) + 1 && exp10 >= 0) {
      // A whole number in fixed notation shows its exact value, not the shortest digits padded.
      char whole[400];
      std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(v));
      fixed = whole;
    }
    if (plain) out = fixed.size() <= sci.size() ? fixed : sci;
    else if (fmt == std::chars_format::scientific) out = sci;
    else if (fmt == std::chars_format::fixed) out = fixed;
    else out = fixed.size() <= sci.size() ? fixed : sci;  // general: as plain (the game uses neither)
    if (negative) out = "-" + out;
  }
  if (out.size() > static_cast<size_t>(last - first)) return {last, std::errc::value_too_large};
  std::memcpy(first, out.data(), out.size());
  return {first + out.size(), std::errc{}};
}

}  // namespace engine::compat

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <experimental/coroutine>

namespace std {

using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;

template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
To bit_cast(const From& from) noexcept {
  To to;
  memcpy(&to, &from, sizeof to);
  return to;
}


inline to_chars_result to_chars(char* first, char* last, double v) {
  return engine::compat::ToChars(first, last, v, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, float v) {
  return engine::compat::ToChars(first, last, v, chars_format::general, true);
}
inline to_chars_result to_chars(char* first, char* last, double v, chars_format fmt) {
  return engine::compat::ToChars(first, last, v, fmt, false);
}
inline to_chars_result to_chars(char* first, char* last, float v, chars_format fmt) {
  return engine::compat::ToChars(first, last, v, fmt, false);
}

}  // namespace std
#else
#include <coroutine>
#endif
