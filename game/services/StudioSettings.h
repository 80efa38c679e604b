#pragma once
// Deployment settings of the studio's services (data/studio.json): app identity, support address,
// store page, attribution key.
#include <string>

struct StudioSettings {
  std::string appIdentifier = "com.quillon.mergerescue";
  int versionCode = 1;
  std::string platform;  // empty: Android
  std::string supportEmail = "support@quillon.games";
  std::string storePage = "https://play.google.com/store/apps/details?id=";
  std::string attributionKey;
  bool attributionConversionListener = true;

  // Reads folder + "/studio.json"; false with the file and field at fault (the defaults stay).
  static bool Load(const std::string& folder, StudioSettings& out, std::string& error);
};
