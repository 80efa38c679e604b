#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/core/NullableString.h"
#include "game/core/Nrbf.h"

// The studio's settings record, read from the data folder + "/settings.quillon".
struct BrixGameConfig {
  NullableString notificationTitle;
  NullableString notificationDesc;
  bool isInternetConnectionRequired = false;

  std::string ToString() const;  // JSON text, for the log
  bool operator==(const BrixGameConfig&) const = default;
};

// The built-in configuration asset "BrixGameConfig", used when the settings file is missing.
struct BrixGameConfigSO {
  std::string notificationTitle = "We miss you!";
  std::string notificationDesc = "Come back! Come back! Come back!";
  bool isInternetConnectionRequired = false;
  std::string SDKVersion = "v0.1.6.7";

  BrixGameConfig ToConfig() const;
};

std::vector<uint8_t> EncodeBrixGameConfig(const BrixGameConfig& config);
nrbf::Result<BrixGameConfig> DecodeBrixGameConfig(std::span<const uint8_t> bytes);

// Reads folder + BRIX_SETTINGS; falls back to the asset when the file is missing or unreadable.
// The settings are never written by the game.
BrixGameConfig LoadBrixGameConfig(const std::string& folder, const BrixGameConfigSO& asset = BrixGameConfigSO{});
