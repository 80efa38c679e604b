#pragma once
// What an ad callback tells about the ad it concerns.
#include <string>

namespace engine::ads {

struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC", "APPOPEN", "NATIVE"
  std::string networkName;
  std::string networkPlacement;
  std::string creativeIdentifier;
  std::string waterfallName;
  double revenue = 0;  // USD for this impression
  std::string revenuePrecision = "estimated";
  std::string currencyCode = "USD";
};

}  // namespace engine::ads
