/*
 * Ties the parts of the local ad stack to one shared network and layers its configuration from
 * files, then the environment.
 */
#include "engine/services/ads/LocalAdServices.h"

namespace engine::ads {

LocalAdServices::LocalAdServices(Preferences& prefs, AdConfig config)
    : network(std::move(config)), consent(network, prefs), mediation(network), second(network) {
  network.SetConsent(&consent);
}

bool LocalAdServices::LoadConfig(const std::string& dataDir, const std::string& persistentDir, AdConfig& out,
                                 std::string* error) {
  if (!out.LoadFile(dataDir + "/ads.json", error)) return false;
  // Skipped when both folders are the same, so one file is not loaded twice.
  if (!persistentDir.empty() && persistentDir != dataDir && !out.LoadFile(persistentDir + "/ads.json", error))
    return false;
  out.ApplyEnvironment();
  return true;
}

}  // namespace engine::ads
