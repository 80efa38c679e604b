#pragma once
// The second ad network as the game sees it: ads are objects handed back by a load, each with its
// own events. Every callback arrives on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/ads/AdError.h"

namespace engine::ads {

class ISecondNetworkSdk {
 public:
  // A revenue report: micro-units of the currency.
  struct AdValue {
    long long valueMicros = 0;
    std::string currencyCode = "USD";
  };

  class BannerView {
   public:
    virtual ~BannerView() = default;
    // The request's extras, e.g. {"collapsible", "bottom"}. A loaded view shows itself unless hidden.
    virtual void LoadAd(const std::vector<std::pair<std::string, std::string>>& extras) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool Visible() const = 0;
    Event<> onLoaded;
    Event<AdError> onLoadFailed;
    Event<AdValue> onPaid;
    Event<> onImpression, onClicked, onOpened, onClosed;
  };

  class FullScreenAd {
   public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Show() = 0;
    // Rewarded ads: onReward runs when the ad was watched to its end, before onClosed.
    virtual void Show(std::function<void()> onReward) = 0;
    virtual void Destroy() = 0;
    Event<AdValue> onPaid;
    Event<> onImpression, onClicked, onOpened, onClosed;
    Event<AdError> onFailedToOpen;
  };

  class NativeAd {
   public:
    virtual ~NativeAd() = default;
    virtual std::string Headline() const = 0;
    virtual std::string CallToAction() const = 0;
    virtual std::string Advertiser() const = 0;
    // Names of the images: the presenting interface draws them from its own art.
    virtual std::string IconImage() const = 0;
    virtual std::string AdChoicesImage() const = 0;
    // Ties the shown views to the ad; its impression counts from the first registration.
    virtual void RegisterViews(int count) = 0;
    // A press on a registered view.
    virtual void Click() = 0;
    Event<AdValue> onPaid;
    Event<> onClicked;
  };

  using FullScreenCallback = std::function<void(std::shared_ptr<FullScreenAd>, const AdError*)>;

  virtual ~ISecondNetworkSdk() = default;
  // The callback runs once, on the main thread, when the network is ready.
  virtual void Initialize(std::function<void()> onComplete) = 0;
  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& unit) = 0;  // full width, bottom
  virtual void LoadAppOpenAd(const std::string& unit, FullScreenCallback cb) = 0;
  virtual void LoadInterstitialAd(const std::string& unit, FullScreenCallback cb) = 0;
  virtual void LoadRewardedAd(const std::string& unit, FullScreenCallback cb) = 0;
  virtual void LoadNativeAd(const std::string& unit, std::function<void(std::shared_ptr<NativeAd>)> onLoaded,
                            std::function<void(const AdError&)> onFailed) = 0;
};

}  // namespace engine::ads
