/*
 * Writes a package and platform as a JSON request and reads the answer back into a checked record.
 * Parse fills a local record and copies it to out only at the end, so a refused answer changes
 * nothing but why.
 */
#include <nlohmann/json.hpp>

#include "game/services/BasePost.h"
#include "game/services/GameAdResponse.h"

std::string BasePost::ToJson() const {
  return nlohmann::json{{"package_name", package_name}, {"platform_name", platform_name}}.dump();
}

bool GameAdResponse::Parse(const std::string& body, GameAdResponse& out, std::string& why) {
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the answer is not JSON";
    return false;
  }
  if (!j.contains("code") || !j["code"].is_number_integer()) {
    why = "code is missing or not a whole number";
    return false;
  }
  GameAdResponse r;
  r.code = j["code"].get<int>();
  // A null data counts as absent, which only code 200 refuses: {"code": 500} returns true with the
  // record's default data, {"code": 200} returns false.
  if (j.contains("data") && !j["data"].is_null()) {
    const auto& d = j["data"];
    if (!d.is_object()) {
      why = "data is not an object";
      return false;
    }
    if (!d.contains("version_code") || !d["version_code"].is_number_integer()) {
      why = "data.version_code is missing or not a whole number";
      return false;
    }
    int64_t v = d["version_code"].get<int64_t>();
    // Tested before the cast, so 2147483648 is refused rather than narrowed.
    if (v < INT32_MIN || v > INT32_MAX) {
      why = "data.version_code is out of range";
      return false;
    }
    r.data.version_code = static_cast<int>(v);
    for (auto [key, dst] : {std::pair{"current_date", &r.data.current_date}, std::pair{"ad_type", &r.data.ad_type}}) {
      // An absent or null text keeps its default.
      if (!d.contains(key) || d[key].is_null()) continue;
      if (!d[key].is_string()) {
        why = std::string("data.") + key + " is not a text";
        return false;
      }
      *dst = d[key].get<std::string>();
    }
  } else if (r.code == 200) {
    why = "a success without data";
    return false;
  }
  out = r;
  return true;
}
