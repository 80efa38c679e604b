/*
 * Turns the settings record into bytes and back, and picks the settings the game starts with. One
 * schema serves both encoding and decoding, so the two directions agree on field names. Loading
 * tries the file in the data folder first; a missing, unreadable or undecodable file ends in the
 * built-in asset, so the caller gets a usable record in each case.
 */
#include "game/core/BrixGameConfig.h"

#include <nlohmann/json.hpp>

#include "game/core/LogUtils.h"
#include "game/core/PreferenceConfig.h"
#include "game/core/ProfileStore.h"
#include "game/core/UserDataCodec.h"

namespace {

const codec::Schema<BrixGameConfig, 3>& Schema() {
  using B = BrixGameConfig;
  // Built on the first call and shared after that. A new field needs a binding here and a larger
  // count in both the schema and array types.
  static const codec::Schema<BrixGameConfig, 3> schema(
      "BrixGameConfig", std::array<codec::Binding<B>, 3>{{
                            {"notificationTitle", &B::notificationTitle},
                            {"notificationDesc", &B::notificationDesc},
                            {"isInternetConnectionRequired", &B::isInternetConnectionRequired},
                        }});
  return schema;
}

}  // namespace

std::string BrixGameConfig::ToString() const {
  nlohmann::ordered_json j;
  j["notificationTitle"] = notificationTitle;
  j["notificationDesc"] = notificationDesc;
  j["isInternetConnectionRequired"] = isInternetConnectionRequired;
  // Compact, single-line output. Invalid UTF-8 in a title is replaced instead of making dump
  // throw, so logging can't stop the load.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

BrixGameConfig BrixGameConfigSO::ToConfig() const {
  // Positional initialisation: the order must follow the fields of BrixGameConfig. SDKVersion has
  // no place in the record and stays behind.
  return BrixGameConfig{notificationTitle, notificationDesc, isInternetConnectionRequired};
}

std::vector<uint8_t> EncodeBrixGameConfig(const BrixGameConfig& config) { return Schema().Encode(config); }

nrbf::Result<BrixGameConfig> DecodeBrixGameConfig(std::span<const uint8_t> bytes) { return Schema().Decode(bytes); }

BrixGameConfig LoadBrixGameConfig(const std::string& folder, const BrixGameConfigSO& asset) {
  // The two parts are joined as they are, with no separator added.
  const std::string path = folder + std::string(PreferenceConfig::BRIX_SETTINGS);
  FileSystem& fs = FileSystem::Posix();
  if (fs.Exists(path)) {
    LogUtils::Log("Saved file found in " + path);
    std::vector<uint8_t> bytes;
    int rc = ReadWholeFile(fs, path, bytes, 1u << 20);
    if (rc == 0) {
      auto r = DecodeBrixGameConfig(bytes);
      if (r) return r.value();
      LogUtils::LogError("The settings file " + path + " is unreadable (" + r.error().Describe() +
                         "); using the built-in settings");
    } else {
      LogUtils::LogError("Cannot read the settings file " + path + "; using the built-in settings");
    }
  }
  BrixGameConfig config = asset.ToConfig();
  LogUtils::Log("Static config: " + config.ToString());
  return config;
}
