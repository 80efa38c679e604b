/*
 * Answers membership questions about string lists and pads numbers for analytics names. The
 * IsContain overloads that take plain strings end in the span version, so the equality rule is
 * written once; the nullable list runs its own scan because its elements are a different type.
 */
#include "game/core/ArrayUtility.h"

#include <algorithm>

bool ArrayUtility::IsContain(std::span<const std::string> arr, std::string_view elem) {
  return std::any_of(arr.begin(), arr.end(), [&](const std::string& s) { return s == elem; });
}

bool ArrayUtility::IsContain(const std::vector<std::string>& arr, std::string_view elem) {
  return IsContain(std::span<const std::string>(arr), elem);
}

bool ArrayUtility::IsContain(const std::optional<std::vector<std::string>>& arr, std::string_view elem) {
  // The test for an absent list must come first, since dereferencing an empty optional is
  // undefined.
  return arr && IsContain(std::span<const std::string>(*arr), elem);
}

bool ArrayUtility::IsContain(const std::optional<std::vector<NullableString>>& arr, std::string_view elem) {
  return arr && std::any_of(arr->begin(), arr->end(), [&](const NullableString& s) { return s == elem; });
}

std::string ArrayUtility::FixToAnalyticsString(int num) {
  if (num <= 9) return "00" + std::to_string(num);
  if (num <= 99) return "0" + std::to_string(num);
  return std::to_string(num);
}
