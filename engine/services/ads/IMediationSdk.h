#pragma once
// The ad mediation service as the game sees it: five formats by ad unit identifier, each with its
// callbacks. Every callback arrives on the main thread.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/services/ads/AdError.h"
#include "engine/services/ads/AdInfo.h"

namespace engine::ads {

class IMediationSdk {
 public:
  // Callbacks of interstitial, rewarded and app-open ads; each carries the ad unit identifier.
  struct FullScreenEvents {
    Event<std::string, AdInfo> loaded;
    Event<std::string, AdError> loadFailed;
    Event<std::string, AdInfo> displayed;
    Event<std::string, AdError, AdInfo> displayFailed;
    Event<std::string, AdInfo> clicked;
    Event<std::string, AdInfo> hidden;
    Event<std::string, AdInfo> revenuePaid;
    Event<std::string, AdInfo> receivedReward;  // rewarded only, before hidden
  };
  struct ViewEvents {
    Event<std::string, AdInfo> loaded;
    Event<std::string, AdError> loadFailed;
    Event<std::string, AdInfo> clicked;
    Event<std::string, AdInfo> revenuePaid;
    Event<std::string, AdInfo> expanded;
    Event<std::string, AdInfo> collapsed;
  };

  virtual ~IMediationSdk() = default;

  virtual void SetUserId(const std::string& id) = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  // Raises onSdkInitialized once, later.
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual std::string CountryCode() const = 0;

  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual bool IsInterstitialReady(const std::string& unit) const = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual void LoadRewardedAd(const std::string& unit) = 0;
  virtual bool IsRewardedAdReady(const std::string& unit) const = 0;
  virtual void ShowRewardedAd(const std::string& unit) = 0;
  virtual void LoadAppOpenAd(const std::string& unit) = 0;
  virtual bool IsAppOpenAdReady(const std::string& unit) const = 0;
  virtual void ShowAppOpenAd(const std::string& unit) = 0;

  // Banners and MRECs load by themselves once created and stay hidden until shown.
  virtual void CreateBanner(const std::string& unit) = 0;  // bottom centre
  virtual void SetBannerBackgroundColor(const std::string& unit, Color c) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;
  virtual void CreateMRec(const std::string& unit) = 0;  // bottom centre
  virtual void ShowMRec(const std::string& unit) = 0;
  virtual void HideMRec(const std::string& unit) = 0;

  Event<> onSdkInitialized;
  FullScreenEvents interstitial, rewarded, appOpen;
  ViewEvents banner, mrec;
};

}  // namespace engine::ads
