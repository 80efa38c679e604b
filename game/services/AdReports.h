#pragma once
// The analytics and attribution reports of the ad components, sent through the analytics manager.
#include <string>
#include <utility>
#include <vector>

#include "engine/services/ads/AdInfo.h"
#include "engine/services/ads/ISecondNetworkSdk.h"

namespace engine {
class World;
}
class AnalyticsManager;

class AdReports {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  // The analytics manager whose operations send the catalogue's ad events, or null (nothing is sent).
  static AnalyticsManager* Manager(const engine::World& world);
  static void Attribution(const engine::World& world, const std::string& event);
  static void AttributionCustom(const engine::World& world, const std::string& event);
  // Mediation impressions: interstitial, rewarded, banner, MREC.
  static void SendNormalAdsImpression(const engine::ads::AdInfo& info, const std::string& countryCode);
  // The second network's app-open impressions.
  static void OnAOAPaidEvent(const engine::ads::ISecondNetworkSdk::AdValue& value, const std::string& countryCode);
  // A paid value for people to read: the network reports micro-units, this is the amount in its currency.
  static std::string PaidText(const engine::ads::ISecondNetworkSdk::AdValue& value);
  // "ReachableInternet" or "NoInternet".
  static std::string InternetStatus();
};
