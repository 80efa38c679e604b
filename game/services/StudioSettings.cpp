/*
 * Reads studio.json into a fresh StudioSettings and copies it to out only after each known field
 * has passed its type check, so a failed load leaves out as it was.
 */
#include "game/services/StudioSettings.h"

#include <nlohmann/json.hpp>

#include "game/services/JsonFile.h"

bool StudioSettings::Load(const std::string& folder, StudioSettings& out, std::string& error) {
  std::string path = folder + "/studio.json";
  nlohmann::json j;
  if (!ReadJsonObjectFile(path, 1 << 20, j, error)) return false;
  StudioSettings s;
  // A missing key keeps the default and counts as success, while a null or a number is an error.
  // The || chain below stops at the first bad field, so error describes that one.
  auto text = [&](const nlohmann::json& o, const char* key, std::string& dst) {
    if (!o.contains(key)) return true;
    if (!o[key].is_string()) {
      error = path + ": " + key + " must be a text";
      return false;
    }
    dst = o[key].get<std::string>();
    return true;
  };
  if (!text(j, "appIdentifier", s.appIdentifier) || !text(j, "platform", s.platform) ||
      !text(j, "supportEmail", s.supportEmail) || !text(j, "storePage", s.storePage) ||
      !text(j, "attributionKey", s.attributionKey))
    return false;
  if (j.contains("versionCode")) {
    // A value such as 3.0 is refused too, since the parser keeps it as floating point.
    if (!j["versionCode"].is_number_integer()) {
      error = path + ": versionCode must be a whole number";
      return false;
    }
    s.versionCode = j["versionCode"].get<int>();
  }
  if (j.contains("attributionConversionListener")) {
    if (!j["attributionConversionListener"].is_boolean()) {
      error = path + ": attributionConversionListener must be true or false";
      return false;
    }
    s.attributionConversionListener = j["attributionConversionListener"].get<bool>();
  }
  out = s;
  return true;
}
