#pragma once
// Enumerations whose text is authored data (unit names, model tags): value i is names[i].
#include <optional>
#include <span>
#include <string_view>

struct EnumText {
  template <class E>
  static std::optional<E> Parse(std::span<const std::string_view> names, std::string_view s) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == s) return static_cast<E>(i);
    return std::nullopt;
  }
  template <class E>
  static std::string_view Name(std::span<const std::string_view> names, E e) {
    auto i = static_cast<size_t>(e);
    return i < names.size() ? names[i] : std::string_view{};
  }
};
