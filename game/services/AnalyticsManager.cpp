/*
 * Brings up analytics, push messaging, remote configuration and install attribution, then sends
 * the game's events through them. Awake starts a chain of callbacks: the dependency check opens
 * the gate for analytics events, the remote defaults are set, and a fetch follows whose result may
 * change the collapsible-banner switch. Start brings up attribution separately, so its events
 * don't wait for that chain. The ad reports share one path that logs first and then sends.
 */
#include "game/services/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/World.h"
#include "game/core/ArrayUtility.h"
#include "game/core/GameUtility.h"
#include "game/core/LogUtils.h"
#include "game/services/PhoneServices.h"

using namespace engine::services;

PhoneServices* AnalyticsManager::Services() {
  // Looked up again on each call until a service is found, then kept.
  if (!services) services = PhoneServices::Find(gameObject().world());
  return services;
}

void AnalyticsManager::Awake() {
  keepAcrossScenes = true;
  Singleton::Awake();
  // Only the instance the singleton holds goes on; another one must not replace the remote
  // configuration source or initialise the services again.
  if (Instance(world()) != this) return;
  AdServices::Of(gameObject().world()).remoteConfig = this;
  Initialize();
}

void AnalyticsManager::OnDestroy() {
  tokenSub_.Reset();
  messageSub_.Reset();
  conversionSub_.Reset();
  // Clears the shared pointer only while it still points here, so another source registered since
  // then stays in place.
  if (AdServices* s = AdServices::Find(gameObject().world()); s && s->remoteConfig == this) s->remoteConfig = nullptr;
  Singleton::OnDestroy();
}

void AnalyticsManager::Initialize() {
  // Set before the service check, so the switch has a value even with no service. The same entry
  // later becomes the remote default.
  remoteDiction[collape_on_off] = true;
  PhoneServices* s = Services();
  if (!s) {
    LogUtils::LogError("Analytics: no analytics service");
    return;
  }
  // The answer may come after this component is gone; the reference then yields null and the
  // callback does nothing.
  engine::Ref<AnalyticsManager> self = this;
  s->Analytics().CheckAndFixDependencies([self](DependencyStatus status) {
    if (AnalyticsManager* m = self.Get()) m->OnDependencies(static_cast<int>(status));
  });
}

void AnalyticsManager::OnDependencies(int statusValue) {
  auto status = static_cast<DependencyStatus>(statusValue);
  PhoneServices* s = Services();
  if (status != DependencyStatus::Available) {
    LogUtils::LogError(std::string("Could not resolve all analytics dependencies: ") + ToString(status));
    return;
  }
  s->Analytics().SetCollectionEnabled(true);
  s->Push().SetTokenRegistrationOnInitEnabled(true);
  tokenSub_ = s->Push().TokenReceived.Subscribe([](const std::string&) { LogUtils::Log("Received registration token"); });
  messageSub_ = s->Push().MessageReceived.Subscribe([](const std::string&) { LogUtils::Log("Received a new message"); });
  // From here on SendNormalEvent lets events through; earlier ones are dropped.
  isInitialized = true;
  std::map<std::string, RemoteValue> defaults;
  // The map can hold any type, but only bool entries are passed on as remote defaults.
  for (const auto& [key, value] : remoteDiction)
    if (const bool* b = std::any_cast<bool>(&value)) defaults[key] = *b;
  engine::Ref<AnalyticsManager> self = this;
  // The fetch starts from this callback, so the defaults are in place before fetched values can
  // arrive.
  s->RemoteConfig().SetDefaults(defaults, [self] {
    if (AnalyticsManager* m = self.Get()) m->FetchDataAsync();
  });
}

void AnalyticsManager::FetchDataAsync() {
  LogUtils::Log("Fetching remote data...");
  engine::Ref<AnalyticsManager> self = this;
  Services()->RemoteConfig().Fetch(0, [self](const FetchInfo& info) {
    AnalyticsManager* m = self.Get();
    if (!m) return;
    switch (info.state) {
      case FetchTaskState::Cancelled: LogUtils::Log("Fetch canceled."); break;
      case FetchTaskState::Faulted: LogUtils::Log("Fetch encountered an error: " + info.error); break;
      case FetchTaskState::Completed: LogUtils::Log("Fetch completed successfully!"); break;
    }
    // The task state above is only logged. This status decides whether fetched values are
    // activated, which happens on success alone.
    switch (info.status) {
      case LastFetchStatus::Pending: LogUtils::Log("Latest Fetch call still pending."); break;
      case LastFetchStatus::Failure:
        if (info.reason == FetchFailureReason::Throttled)
          LogUtils::Log("Fetch throttled until " + info.throttledEndTime);
        else
          LogUtils::Log("Fetch failed for an error");
        break;
      case LastFetchStatus::Success:
        m->Services()->RemoteConfig().Activate([self](bool) {
          AnalyticsManager* a = self.Get();
          if (!a) return;
          bool on = true;
          // The stored switch changes only when GetBool returns true; otherwise the earlier value
          // stays.
          if (a->Services()->RemoteConfig().GetBool(collape_on_off, on)) a->remoteDiction[collape_on_off] = on;
          LogUtils::Log(std::string("Collape is ") + (on ? "True" : "False"));
        });
        break;
    }
    // Reached after every fetch outcome, failure and cancellation included, so listeners aren't
    // left waiting. The flag means that the fetch has answered, not that new values arrived.
    m->isRemoteDataReady = true;
    m->onRemoteFetch.Raise();
  });
}

void AnalyticsManager::Start() {
  PhoneServices* s = Services();
  if (!s) return;
  // The attribution SDK starts with this component.
  AttributionService& af = s->Attribution();
  af.SetIsDebug(false);
  af.InitSDK(s->Settings().attributionKey, s->Settings().appIdentifier, s->Settings().attributionConversionListener);
  // Subscribed before StartSDK, so conversion data that arrives once the SDK runs finds a
  // listener.
  conversionSub_ = af.ConversionData.Subscribe([](const std::string& data) { LogUtils::Log("onConversionDataSuccess " + data); });
  af.StartSDK();
}

// Gives true when the entry is missing or holds something other than a bool.
bool AnalyticsManager::IsBannerUseCollape() const {
  auto it = remoteDiction.find(collape_on_off);
  if (it == remoteDiction.end()) return true;
  if (const bool* b = std::any_cast<bool>(&it->second)) return *b;
  return true;
}

void AnalyticsManager::SendNormalEvent(const std::string& eventKey, const std::vector<Parameter>& parameters) {
  if (!isInitialized) return;
  if (PhoneServices* s = Services()) s->Analytics().LogEvent(eventKey, parameters);
}

// Unlike SendNormalEvent, this doesn't wait for isInitialized; it needs only the phone services.
void AnalyticsManager::SendAttributionEvent(const std::string& eventName) {
  if (PhoneServices* s = Services()) s->Attribution().SendEvent(eventName);
}

// The ad events, as the ad controller reports them: each is logged, then sent once analytics is on.
void AnalyticsManager::SendAdEvent(const std::string& eventKey, const std::vector<Parameter>& parameters) {
  std::string line = "Analytics " + eventKey;
  // Only text parameters reach the log line; a numeric one is sent but not printed. For example,
  // placement "shop" adds " placement=shop".
  for (const Parameter& p : parameters)
    if (const auto* text = std::get_if<std::string>(&p.value)) line += " " + p.name + "=" + *text;
  LogUtils::Log(line);
  SendNormalEvent(eventKey, parameters);
}

// The placement parameter is sent empty, because this report receives no placement from its
// caller.
void AnalyticsManager::OnAdsInterShow() { SendAdEvent("ad_inter_show", {{"placement", std::string()}}); }
void AnalyticsManager::OnAdsInterFail(const std::string& errorMsg) {
  SendAdEvent("ad_inter_fail", {{"errormsg", errorMsg}});
}
void AnalyticsManager::OnAdsInterLoadedFail(const std::string& errorMsg) {
  SendAdEvent("ads_inter_loaded_fail", {{"errormsg", errorMsg}});
}
void AnalyticsManager::OnAdsRewardShow(const std::string& placement) {
  SendAdEvent("ads_reward_show", {{"placement", placement}});
}
void AnalyticsManager::OnAdsRewardFail(const std::string& placement, const std::string& errorMsg) {
  SendAdEvent("ads_reward_fail", {{"placement", placement}, {"errormsg", errorMsg}});
}
void AnalyticsManager::OnAdsRewardLoadedFail(const std::string& errorMsg) {
  SendAdEvent("ads_reward_loaded_fail", {{"errormsg", errorMsg}});
}
void AnalyticsManager::OnLevelStartEvent(const std::string& currentMoneyVal) {
  SendNormalEvent("level_start", {{"current_gold", currentMoneyVal}});
}

// The index is one ahead of the level just finished. Index 5 stores the mark Success_Lv_5 and
// sends "Done" as "4", while the attribution event keeps the 5: af_level_achieved_5. Indexes below
// 2 have no finished level to report.
void AnalyticsManager::ReportLevelReached(int gameIndex) {
  if (gameIndex < 2) return;
  std::string key = "Success_Lv_" + std::to_string(gameIndex);
  if (engine::Preferences::Of(world()).GetInt(key, 0) != 0) return;
  // The stored mark makes later calls for the same index return above, after a restart too.
  engine::Preferences::Of(world()).SetInt(key, 1);
  std::string name = "level_done_" + ArrayUtility::FixToAnalyticsString(gameIndex - 1);
  SendNormalEvent(name, {{"Done", std::to_string(gameIndex - 1)}});
  SendAttributionEvent("af_level_achieved_" + std::to_string(gameIndex));
  LogUtils::Log(name);
}

std::vector<AnalyticsManager::Parameter> AnalyticsManager::SendNormalAdsImpression(const AdRevenue& adInfo) {
  // The currency is fixed to USD here; adInfo.currency is not read. The revenue stays a number,
  // while the other values are text.
  std::vector<Parameter> set = {{"ad_platform", std::string(MEDIATION_PLATFORM)},
                                {"ad_source", adInfo.networkName},
                                {"ad_unit_name", adInfo.adUnitIdentifier},
                                {"ad_format", adInfo.adFormat},
                                {"value", adInfo.revenue},
                                {"country_code", adInfo.countryCode},
                                {"currency", std::string("USD")}};
  engine::Log::Debug(std::string(LogUtils::TAG) + "OnAdRevenuePaidEvent :" + GameUtility::NumberText(adInfo.revenue));
  return set;
}

std::vector<AnalyticsManager::Parameter> AnalyticsManager::OnAOAPaidEvent(const AdRevenue& adValue) {
  // The network name serves as both platform and source, the unit name stays empty, and the
  // currency comes from the report itself.
  std::vector<Parameter> set = {{"ad_platform", std::string(SECOND_NETWORK)},
                                {"ad_source", std::string(SECOND_NETWORK)},
                                {"ad_unit_name", std::string()},
                                {"ad_format", std::string("AOA")},
                                {"value", adValue.revenue},
                                {"country_code", adValue.countryCode},
                                {"currency", adValue.currency}};
  engine::Log::Debug(std::string(LogUtils::TAG) + "OnAOAPaidEvent :" + GameUtility::NumberText(adValue.revenue));
  return set;
}
