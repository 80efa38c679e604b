#pragma once
// Drives the mediation service: loads its five formats, retries failed loads with growing delays,
// shows them on request and turns the callbacks into game actions and reports. The game asks for
// interstitials and rewarded ads through the game manager's pacing, never here directly.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/WorldInstance.h"
#include "engine/services/ads/IMediationSdk.h"
#include "game/core/AdServices.h"

class GDPRScript;
class SecondNetworkManager;

class AdsController : public engine::Component, public IMediationAds {
 public:
  static inline engine::WorldInstance<AdsController> Instance;
  // Rewarded availability may have changed.
  static inline engine::WorldEvent<> OnRewardAdReload{engine::Event<>::WithNoOp{}};
  // A rewarded ad was asked for while none is ready.
  static inline engine::WorldEvent<> AdsRewardNotReady{engine::Event<>::WithNoOp{}};

  std::string sdkID = "local-mediation-key";
  std::string interAdUnitId = "mr_inter";
  std::string RewardAdUnitId = "mr_rewarded";
  std::string bannerAdUnitId = "mr_banner";
  std::string MRecAdUnitId = "mr_mrec";
  std::string appOpenAdUnitId = "mr_app_open";
  int retryAttemptInter = 0;
  int retryAttemptReward = 0;
  bool isFinishedWatchingAds = false;
  bool isRewardAdsIsReady = false;
  std::function<void()> RewardedSuccessCallback;
  std::function<void()> RewardFailedCallback;
  bool isShowingNormalAd = false;
  std::string currentAdRewardPlacement;
  GDPRScript* gdpr = nullptr;
  engine::GameObject* ignorUI = nullptr;
  bool isFirstShowBanner = true;
  bool isInitialized = false;

  // Set by the scene builder: the service, the second network, the remote switch "collape_on_off"
  // (true when unknown) and the attribution service's device identifier.
  engine::ads::IMediationSdk* sdk = nullptr;
  SecondNetworkManager* secondNetwork = nullptr;
  std::function<bool()> isBannerUseCollape;
  std::string attributionDeviceId;

  // 2^min(6, attempt) seconds.
  static float RetryDelay(int attempt);

  void Init();
  bool ShowInterstitial(const std::string& placement) override;
  bool IsInterAdsReady() const;
  void ShowRewardedAd(std::function<void()> successCallback, std::function<void()> failCallback,
                      const std::string& adPlacement) override;
  bool IsRewardAdsReady() const;
  void ShowBanner() override;
  void HideBanner() override;
  void ReshowCollapeBanner() override;
  void DestroyCollapBanner() override;
  void ShowMediationBanner();
  void HideMediationBanner();
  void ShowMrec() override;
  void HideMrec() override;
  void ShowOAAIfReady();
  bool IsOOAReady() const;

  // The facade's view of the controller.
  bool IsInitialized() const override { return isInitialized; }
  bool IsInterstitialReady() const override { return IsInterAdsReady(); }
  bool IsRewardedReady() const override { return IsRewardAdsReady(); }
  bool IsShowingNormalAd() const override { return isShowingNormalAd; }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void InitializeBannerAds();
  void InitializeAppOpenAds();
  void InitializeMRecAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  void ClearShowingNormalAdLater();
  void SetIgnorUI(bool on);
  bool BannerUsesCollape() const;
  // Waits seconds of game time, then calls fn.
  engine::Routine ExcuteFunction(std::function<void()> fn, float seconds);

  engine::Subscriptions sdkSubs_;
  bool started_ = false;
};
