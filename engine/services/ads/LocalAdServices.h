#pragma once
// The local ad stack: the shared network, the mediation service, the second network and its consent
// service. A service of the world (World::Emplace); the loading scene hands its parts to the ad components,
// which the world destroys before its services.
#include <string>

#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalConsentService.h"
#include "engine/services/ads/LocalMediationSdk.h"
#include "engine/services/ads/LocalSecondNetworkSdk.h"

namespace engine::ads {

class LocalAdServices {
 public:
  // The consent decision is kept in `prefs`.
  explicit LocalAdServices(Preferences& prefs, AdConfig config = {});

  // ads.json of the authored data folder, then of the persistent data folder (either may be missing),
  // then the environment. False with *error on a bad file.
  static bool LoadConfig(const std::string& dataDir, const std::string& persistentDir, AdConfig& out,
                         std::string* error);

  LocalAdNetwork network;
  LocalConsentService consent;
  LocalMediationSdk mediation;
  LocalSecondNetworkSdk second;
};

}  // namespace engine::ads
