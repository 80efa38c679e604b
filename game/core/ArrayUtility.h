#pragma once

#include "game/core/NullableString.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ArrayUtility {
 public:
  // Ordinal equality against each element; an absent array contains nothing.
  static bool IsContain(std::span<const std::string> arr, std::string_view elem);
  static bool IsContain(const std::vector<std::string>& arr, std::string_view elem);
  static bool IsContain(const std::optional<std::vector<std::string>>& arr, std::string_view elem);
  static bool IsContain(const std::optional<std::vector<NullableString>>& arr, std::string_view elem);
  // At least three digits: 7 -> "007", 42 -> "042", 100 -> "100".
  static std::string FixToAnalyticsString(int num);
};
