#pragma once
// What the game manager needs from the advertisement and analytics components. Those components
// register themselves in their world's AdServices when they exist; until then every pointer is null
// and the calls do nothing.
#include <functional>
#include <string>

namespace engine {
class World;
}

class IMediationAds {
 public:
  virtual ~IMediationAds() = default;
  virtual bool IsInitialized() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual bool IsRewardedReady() const = 0;
  // A full-screen ad is on screen or closed less than 3 s ago.
  virtual bool IsShowingNormalAd() const = 0;
  virtual bool ShowInterstitial(const std::string& placement) = 0;
  virtual void ShowRewardedAd(std::function<void()> success, std::function<void()> fail,
                              const std::string& placement) = 0;
  // The bottom banner and the MREC, as the screens ask for them; nothing without ads.
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ReshowCollapeBanner() {}
  virtual void DestroyCollapBanner() {}
  virtual void ShowMrec() {}
  virtual void HideMrec() {}
};

class IAppOpenAds {
 public:
  virtual ~IAppOpenAds() = default;
  virtual bool IsAdAvailable() const = 0;
  virtual void ShowAd() = 0;
};

class IBannerNetwork {
 public:
  virtual ~IBannerNetwork() = default;
  virtual bool IsBannerLoaded() const = 0;
};

class IRemoteConfigSource {
 public:
  virtual ~IRemoteConfigSource() = default;
  virtual bool IsRemoteDataReady() const = 0;
};

struct AdServices {
  IMediationAds* mediation = nullptr;
  IAppOpenAds* appOpen = nullptr;
  IBannerNetwork* secondNetwork = nullptr;
  IRemoteConfigSource* remoteConfig = nullptr;

  // The world's (made on first use).
  static AdServices& Of(engine::World& world);
  // The world's if it has them yet (components leaving use this).
  static AdServices* Find(engine::World& world);
};
