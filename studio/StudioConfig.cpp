/*
 * Turns the studio's JSON configuration into a StudioConfig and looks up apps in it. Load reads
 * the whole file and hands its text to Parse, which checks each entry before storing it and stops
 * at the first fault with a message naming the place; Load then puts the path in front. Parse
 * resets its target once the text proves to be an object, so a failed call can leave it half
 * filled: pass an object that can be discarded.
 */
#include "studio/StudioConfig.h"

#include <fstream>
#include <sstream>

namespace studio {

const AppEntry* StudioConfig::Find(const std::string& package, const std::string& platform) const {
  // The first match wins, so a later duplicate of the same pair is never used. The pointer leads
  // into `apps` and holds only while this configuration lives unchanged.
  for (const AppEntry& a : apps)
    if (a.package_name == package && a.platform_name == platform) return &a;
  return nullptr;
}

bool StudioConfig::Load(const std::string& path, StudioConfig& out, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  if (!Parse(ss.str(), out, error)) {
    error = path + ": " + error;
    return false;
  }
  return true;
}

bool StudioConfig::Parse(const std::string& text, StudioConfig& out, std::string& error) {
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  out = StudioConfig{};
  if (!j.contains("apps") || !j["apps"].is_array()) {
    error = "\"apps\" must be a list";
    return false;
  }
  for (size_t i = 0; i < j["apps"].size(); ++i) {
    const auto& a = j["apps"][i];
    std::string where = "apps[" + std::to_string(i) + "]";
    if (!a.is_object()) {
      error = where + " must be an object";
      return false;
    }
    AppEntry e;
    for (auto [key, dst] : {std::pair{"package_name", &e.package_name}, std::pair{"platform_name", &e.platform_name},
                            std::pair{"ad_type", &e.ad_type}}) {
      if (!a.contains(key) || !a[key].is_string()) {
        error = where + "." + key + " must be a text";
        return false;
      }
      *dst = a[key].get<std::string>();
    }
    // The range is checked as 64 bits before narrowing to int: 2147483647 passes, 2147483648 is
    // refused rather than wrapped.
    if (!a.contains("version_code") || !a["version_code"].is_number_integer() || a["version_code"].get<int64_t>() < 0 ||
        a["version_code"].get<int64_t>() > 2147483647) {
      error = where + ".version_code must be a whole number from 0";
      return false;
    }
    e.version_code = a["version_code"].get<int>();
    out.apps.push_back(e);
  }
  if (j.contains("remote_keys")) {
    if (!j["remote_keys"].is_object()) {
      error = "\"remote_keys\" must be an object";
      return false;
    }
    for (auto& [key, v] : j["remote_keys"].items())
      if (!v.is_boolean() && !v.is_number() && !v.is_string()) {
        error = "remote_keys." + key + " must be a switch, a number or a text";
        return false;
      }
    out.remote_keys = j["remote_keys"];
  }
  if (j.contains("cors_origins")) {
    const auto& origins = j["cors_origins"];
    if (!origins.is_array()) {
      error = "\"cors_origins\" must be a list";
      return false;
    }
    for (const auto& o : origins) {
      // Origins are compared as exact text, so "*" would not work as a wildcard; it is refused
      // here instead of silently matching no page.
      if (!o.is_string() || o.get<std::string>().empty() || o.get<std::string>() == "*") {
        error = "cors_origins must hold origins such as \"https://games.example\"";
        return false;
      }
      out.cors_origins.push_back(o.get<std::string>());
    }
  }
  return true;
}

}  // namespace studio
