#pragma once
// The second ad network: its start-up and the collapsible bottom banner (with its own retry), plus
// interstitial and rewarded ads that no flow of the game uses yet.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldInstance.h"
#include "engine/services/ads/ISecondNetworkSdk.h"
#include "game/core/AdServices.h"

class SecondNetworkManager : public engine::Component, public IBannerNetwork {
 public:
  static inline engine::WorldInstance<SecondNetworkManager> Instance;

  std::string bannerAdUnitId = "mr_collapsible_banner";
  // The network's published test units.
  static constexpr const char* InterstitialAdUnitId = "test-interstitial";
  static constexpr const char* RewardedAdUnitId = "test-rewarded";

  int countReloadBanner = 0;
  engine::ads::ISecondNetworkSdk* sdk = nullptr;

  bool IsBannerLoaded() const override { return isBannerLoaded; }
  bool HasBannerView() const { return _bannerView != nullptr; }
  // Seconds before the next banner reload after a failure: 2^countReloadBanner.
  float NextReloadDelay() const;

  void InitAds();
  void LoadBanner();
  void ReshowBanner();
  void ShowBanner();
  void HideBanner();
  void DestroyBanner();
  void LoadInterstitial();
  void ShowInterstitial(std::function<void()> callBackInters, std::function<void()> callBackCloseInters);
  void DestroyInterstitial();
  void LoadRewarded();
  void ShowRewarded(std::function<void()> callBack, std::function<void()> callBackClose);
  void DestroyRewarded();

  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateBannerView();
  engine::Routine ReloadAfter(float seconds);

  std::shared_ptr<engine::ads::ISecondNetworkSdk::BannerView> _bannerView;
  bool isBannerLoaded = false;
  engine::RoutineHandle reload_;
  std::shared_ptr<engine::ads::ISecondNetworkSdk::FullScreenAd> _interstitialAd, _rewardedAd;
  std::function<void()> _callBackInters, _callBackIntersClose, _callBackRewardClose;
  engine::Subscriptions bannerSubs_, interSubs_, rewardSubs_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
