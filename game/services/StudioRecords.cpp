/*
 * Writes one studio record as JSON and reads another back. Parse checks the answer field by field,
 * with ToInt for the numbers, and fills a local copy, so out changes only when all checks pass and
 * why tells the first one that failed.
 */
#include <nlohmann/json.hpp>

#include "game/services/BasePost.h"
#include "game/services/GameAdResponse.h"

std::string BasePost::ToJson() const {
  return nlohmann::json{{"package_name", package_name}, {"platform_name", platform_name}}.dump();
}

namespace {

// A whole number that fits an int. Above 2^63 the parser keeps an unsigned value, so both kinds are checked.
bool ToInt(const nlohmann::json& v, int& out) {
  // The unsigned test must come first, since is_number_integer is also true for unsigned values:
  // 18446744073709551615 read as int64_t would become -1 and pass the range check.
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(INT32_MAX)) return false;
    out = static_cast<int>(v.get<uint64_t>());
    return true;
  }
  if (!v.is_number_integer()) return false;
  int64_t i = v.get<int64_t>();
  if (i < INT32_MIN || i > INT32_MAX) return false;
  out = static_cast<int>(i);
  return true;
}

}  // namespace

bool GameAdResponse::Parse(const std::string& body, GameAdResponse& out, std::string& why) {
  // With exceptions turned off, text that does not parse gives a discarded value instead of a
  // throw.
  nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the answer is not JSON";
    return false;
  }
  GameAdResponse r;
  if (!j.contains("code") || !ToInt(j["code"], r.code)) {
    why = "code is missing or not a whole number in range";
    return false;
  }
  // A null data counts as absent, which is accepted for any code but 200.
  if (j.contains("data") && !j["data"].is_null()) {
    const auto& d = j["data"];
    if (!d.is_object()) {
      why = "data is not an object";
      return false;
    }
    if (!d.contains("version_code") || !ToInt(d["version_code"], r.data.version_code)) {
      why = "data.version_code is missing or not a whole number in range";
      return false;
    }
    for (auto [key, dst] : {std::pair{"current_date", &r.data.current_date}, std::pair{"ad_type", &r.data.ad_type}}) {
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
