#pragma once
// The local ad stack of one process: the shared network, the mediation service, the second network and
// its consent service. The app makes one and sets it current; the loading scene hands its parts to the
// ad components.
#include <string>

#include "engine/services/ads/LocalAdNetwork.h"
#include "engine/services/ads/LocalConsentService.h"
#include "engine/services/ads/LocalMediationSdk.h"
#include "engine/services/ads/LocalSecondNetworkSdk.h"

namespace engine::ads {

class LocalAdServices {
 public:
  explicit LocalAdServices(AdConfig config = {});
  ~LocalAdServices();

  // ads.json of the authored data folder, then of the persistent data folder (either may be missing),
  // then the environment. False with *error on a bad file.
  static bool LoadConfig(const std::string& dataDir, const std::string& persistentDir, AdConfig& out,
                         std::string* error);

  static LocalAdServices* Current() { return current_; }
  static void SetCurrent(LocalAdServices* s) { current_ = s; }

  LocalAdNetwork network;
  LocalConsentService consent;
  LocalMediationSdk mediation;
  LocalSecondNetworkSdk second;

 private:
  static inline LocalAdServices* current_ = nullptr;
};

}  // namespace engine::ads
