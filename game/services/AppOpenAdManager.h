#pragma once
// The second network's app-open ad: one held at a time, valid for four hours after it loaded. The game
// manager decides when to show it.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/WorldInstance.h"
#include "engine/services/ads/ISecondNetworkSdk.h"
#include "game/core/AdServices.h"

class AppOpenAdManager : public engine::Component, public IAppOpenAds {
 public:
  using Clock = std::chrono::system_clock;
  static inline engine::WorldInstance<AppOpenAdManager> Instance;
  static constexpr std::chrono::hours TIMEOUT{4};

  std::string appOpenAdUnitId = "mr_app_open_second";
  engine::ads::ISecondNetworkSdk* sdk = nullptr;
  // The device clock; tests move it.
  std::function<Clock::time_point()> now = [] { return Clock::now(); };
  // The mediation SDK's country code, for the impression report.
  std::string countryCode = "US";

  void LoadAd();
  bool IsAdReady() const;
  void ShowAd() override;
  void DestroyAd();
  void LogResponseInfo() const;
  bool IsAdAvailable() const override { return IsAdReady(); }
  Clock::time_point ExpireTime() const { return _expireTime; }

  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<engine::ads::ISecondNetworkSdk::FullScreenAd> _appOpenAd;
  Clock::time_point _expireTime{};
  engine::Subscriptions adSubs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
