/*
 * Compile-time constants for file paths, platform names and a numeric minimum, usable without an
 * instance.
 */
#pragma once

#include <string_view>

struct PreferenceConfig {
  /* The leading slash lets a directory without a trailing one be prepended directly. */
  static constexpr std::string_view PLAYER_DATA = "/player.quillon";
  static constexpr std::string_view BRIX_SETTINGS = "/settings.quillon";
  static constexpr std::string_view PLATFORM_ANDROID = "Android";
  /* string_view comparison is case-sensitive, so "ios" does not match. */
  static constexpr std::string_view PLATFORM_IOS = "iOS";
  static constexpr std::string_view PLATFORM_WEB = "Web";
  static constexpr int MINIMUM_RATE_SUBMIT = 4;
};
