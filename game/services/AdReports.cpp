/*
 * Turns ad events into log lines and, for attribution events, into calls on the analytics manager.
 * Impressions take another path: their fields are joined into one text that goes to the debug log
 * only. The small formatting helpers supply the text for both networks' amounts.
 */
#include "game/services/AdReports.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Reachability.h"
#include "game/core/LogUtils.h"
#include "game/services/AnalyticsManager.h"

namespace {
std::string Join(const AdReports::Params& params) {
  std::string out;
  // Each pair gets a leading space, so the result can follow a word directly: ad_format and AOA
  // become " ad_format=AOA".
  for (const auto& [k, v] : params) out += " " + k + "=" + v;
  return out;
}
// Revenue lines are for debugging: every banner refresh writes one.
void Debug(const std::string& line) { engine::Log::Debug(std::string(LogUtils::TAG) + line); }
// Default stream formatting keeps six significant digits, so 1234567 comes out as 1.23457e+06.
std::string Num(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}
}  // namespace

AnalyticsManager* AdReports::Manager(const engine::World& world) { return AnalyticsManager::Instance(world); }

void AdReports::Attribution(const engine::World& world, const std::string& event) {
  LogUtils::Log("Attribution " + event);
  // The log line is written even when there is no manager to send the event.
  if (AnalyticsManager* m = AnalyticsManager::Instance(world)) m->SendAttributionEvent(event);
}

void AdReports::AttributionCustom(const engine::World& world, const std::string& event) {
  LogUtils::Log("Attribution custom " + event);
  // Goes through the same manager call as Attribution; only the log text tells the two apart.
  if (AnalyticsManager* m = AnalyticsManager::Instance(world)) m->SendAttributionEvent(event);
}

void AdReports::SendNormalAdsImpression(const engine::ads::AdInfo& info, const std::string& countryCode) {
  Debug("OnAdRevenuePaidEvent :" + Num(info.revenue));
  Debug("Impression" + Join({{"ad_platform", "LocalMediation"},
                                     {"ad_source", info.networkName},
                                     {"ad_unit_name", info.adUnitIdentifier},
                                     {"ad_format", info.adFormat},
                                     {"value", Num(info.revenue)},
                                     {"country_code", countryCode},
                                     {"currency", "USD"}}));
}

void AdReports::OnAOAPaidEvent(const engine::ads::ISecondNetworkSdk::AdValue& value, const std::string& countryCode) {
  Debug("OnAOAPaidEvent :" + Num(double(value.valueMicros)));
  Debug("Impression" + Join({{"ad_platform", "LocalSecondNetwork"},
                                     {"ad_source", "LocalSecondNetwork"},
                                     {"ad_unit_name", ""},
                                     {"ad_format", "AOA"},
                                     {"value", Num(double(value.valueMicros))},
                                     {"country_code", countryCode},
                                     {"currency", value.currencyCode}}));
}

std::string AdReports::PaidText(const engine::ads::ISecondNetworkSdk::AdValue& value) {
  std::ostringstream s;
  s.setf(std::ios::fixed);
  s.precision(6);
  // A million micro-units make one unit of currency. Six fixed decimals keep the smallest step
  // visible: 12500 in USD reads "0.012500 USD".
  s << double(value.valueMicros) / 1e6 << " " << value.currencyCode;
  return s.str();
}

std::string AdReports::InternetStatus() {
  return engine::Reachability::IsReachable() ? "ReachableInternet" : "NoInternet";
}
