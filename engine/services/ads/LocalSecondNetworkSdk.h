/*
 * Funnels the app-open, interstitial and rewarded loads into one LoadFullScreen that takes the
 * format as an argument, while banner views and native ads keep their own entry points. The
 * network is held by reference, so it must outlive this object.
 */
#pragma once
// The second ad network on the local ad network: collapsible banners, app-open, interstitial, rewarded
// and native ads as objects with their own events.
#include <memory>
#include <string>

#include "engine/services/ads/ISecondNetworkSdk.h"
#include "engine/services/ads/LocalAdNetwork.h"

namespace engine::ads {

class LocalSecondNetworkSdk : public ISecondNetworkSdk {
 public:
  explicit LocalSecondNetworkSdk(LocalAdNetwork& network) : net_(network) {}
  ~LocalSecondNetworkSdk() override;

  void Initialize(std::function<void()> onComplete) override;
  bool Initialized() const { return initialized_; }
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit) override;
  void LoadAppOpenAd(const std::string& unit, FullScreenCallback cb) override {
    LoadFullScreen(unit, AdFormat::AppOpen, std::move(cb));
  }
  void LoadInterstitialAd(const std::string& unit, FullScreenCallback cb) override {
    LoadFullScreen(unit, AdFormat::Interstitial, std::move(cb));
  }
  void LoadRewardedAd(const std::string& unit, FullScreenCallback cb) override {
    LoadFullScreen(unit, AdFormat::Rewarded, std::move(cb));
  }
  void LoadNativeAd(const std::string& unit, std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                    std::function<void(const AdError&)> onFailed) override;

 private:
  // Shared path of the three full-screen formats; the public loaders differ only in the AdFormat
  // they pass and move their callback in.
  void LoadFullScreen(const std::string& unit, AdFormat f, FullScreenCallback cb);

  LocalAdNetwork& net_;
  // Lives on the heap, so a copy of this pointer stays readable after the object itself is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool initialized_ = false, initializing_ = false;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine::ads
