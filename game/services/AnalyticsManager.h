#pragma once
// The game's one door to analytics, remote configuration, push messaging and install attribution.
// Events sent before the analytics service is initialised are dropped, never queued.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/analytics/EventLog.h"
#include "game/core/AdServices.h"
#include "game/core/Singleton.h"

class PhoneServices;

class AnalyticsManager : public Singleton<AnalyticsManager>, public IRemoteConfigSource {
 public:
  using Parameter = engine::services::EventParameter;

  bool isInitialized = false;
  bool isRemoteDataReady = false;
  engine::Event<> onRemoteFetch;
  static constexpr const char* collape_on_off = "collape_on_off";
  std::map<std::string, std::any> remoteDiction;

  // Set by the scene builder; found in the world when left empty.
  PhoneServices* services = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void Initialize();
  bool IsBannerUseCollape() const;
  bool IsRemoteDataReady() const override { return isRemoteDataReady; }

  void SendNormalEvent(const std::string& eventKey, const std::vector<Parameter>& parameters);
  void SendAttributionEvent(const std::string& eventName);

  // The ad events of the catalogue; the ad controller's callbacks send them through these.
  void OnAdsInterShow();
  void OnAdsInterFail(const std::string& errorMsg);
  void OnAdsInterLoadedFail(const std::string& errorMsg);
  void OnAdsRewardShow(const std::string& placement);
  void OnAdsRewardFail(const std::string& placement, const std::string& errorMsg);
  void OnAdsRewardLoadedFail(const std::string& errorMsg);
  void OnLevelStartEvent(const std::string& currentMoneyVal);
  // The match manager's level-progress report: once per level index from 2 on, per installation.
  void ReportLevelReached(int gameIndex);

  // A paid impression as the ad SDKs report it.
  struct AdRevenue {
    std::string networkName;
    std::string adUnitIdentifier;
    std::string adFormat;
    double revenue = 0;  // the mediation's revenue, or the second network's value in micro-units
    std::string countryCode;
    std::string currency = "USD";
  };
  // Both build the revenue parameter set and write a debug line; nothing is sent.
  std::vector<Parameter> SendNormalAdsImpression(const AdRevenue& adInfo);
  std::vector<Parameter> OnAOAPaidEvent(const AdRevenue& adValue);

  // The mediation service's and the second network's names, as the revenue sets carry them.
  static constexpr const char* MEDIATION_PLATFORM = "AppLovin";
  static constexpr const char* SECOND_NETWORK = "AdMob";

 private:
  void SendAdEvent(const std::string& eventKey, const std::vector<Parameter>& parameters);
  void OnDependencies(int status);
  void FetchDataAsync();
  PhoneServices* Services();

  engine::Subscription tokenSub_, messageSub_, conversionSub_;
};
