#pragma once
// What the studio server answers from: the apps it knows (version code and ad type per package and
// platform) and the remote keys.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace studio {

struct AppEntry {
  std::string package_name;
  std::string platform_name;
  int version_code = 0;
  std::string ad_type;
};

struct StudioConfig {
  std::vector<AppEntry> apps;
  nlohmann::json remote_keys = nlohmann::json::object();
  // Web pages of these origins may call the server (CORS).
  std::vector<std::string> cors_origins;

  const AppEntry* Find(const std::string& package, const std::string& platform) const;
  // Reads and checks the file; false with a message naming the entry and field at fault.
  static bool Load(const std::string& path, StudioConfig& out, std::string& error);
  static bool Parse(const std::string& text, StudioConfig& out, std::string& error);
};

}  // namespace studio
