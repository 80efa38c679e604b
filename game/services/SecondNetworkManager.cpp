/*
 * Runs a second ad SDK for one world: a banner with timed retries, plus interstitial and rewarded
 * ads. InitAds starts the SDK and then loads the banner hidden; ShowBanner and a failed load
 * decide, through AdsController, whether the mediation banner appears instead. SDK events arrive
 * through subscriptions that capture this, so each kind of ad has its own set, cleared before its
 * ad is destroyed or replaced. The load methods return without effect while sdk is null.
 */
#include "game/services/SecondNetworkManager.h"

#include <cmath>

#include "game/core/LogUtils.h"
#include "game/services/AdReports.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"

using engine::ads::AdError;
using engine::ads::ISecondNetworkSdk;

void SecondNetworkManager::Awake() {
  Instance.Set(this);
  AdServices::Of(gameObject().world()).secondNetwork = this;
}

void SecondNetworkManager::OnDestroy() {
  // The handlers go first, so that destroying the view cannot call back into a component that is
  // being torn down.
  bannerSubs_.Clear();
  if (_bannerView) _bannerView->Destroy();
  Instance.Release(this);
  // Clears the slot only if it still points here, so a manager that has since taken it over stays
  // registered.
  if (AdServices* s = AdServices::Find(gameObject().world()); s && s->secondNetwork == this) s->secondNetwork = nullptr;
}

float SecondNetworkManager::NextReloadDelay() const { return std::pow(2.0f, float(countReloadBanner)); }

void SecondNetworkManager::InitAds() {
  if (!sdk) return;
  // The SDK may answer after this component is gone. The weak pointer expires when alive_ is
  // destroyed with it, so the check must come before any use of this.
  std::weak_ptr<bool> alive = alive_;
  sdk->Initialize([this, alive] {
    if (alive.expired()) return;
    if (AppOpenAdManager::Instance(world())) AppOpenAdManager::Instance(world())->LoadAd();
    LoadBanner();
    // The banner is loaded ahead of time and stays hidden until ShowBanner.
    HideBanner();
  });
}

// ---- Collapsible banner ----

void SecondNetworkManager::CreateBannerView() {
  if (_bannerView) DestroyBanner();
  _bannerView = sdk->CreateBannerView(bannerAdUnitId);
  auto* view = _bannerView.get();
  bannerSubs_ += view->onLoaded.Subscribe([this] {
    isBannerLoaded = true;
    countReloadBanner = 0;
    LogUtils::Log("Collapsible banner loaded");
  });
  bannerSubs_ += view->onLoadFailed.Subscribe([this](const AdError& e) {
    isBannerLoaded = false;
    LogUtils::Log("Collapsible banner failed to load: " + e.message);
    // The mediation banner fills the place while this one waits for its retry.
    if (AdsController::Instance(world())) AdsController::Instance(world())->ShowMediationBanner();
    // The delay is taken before the counter grows, so failures in a row wait 1, 2, 4, 8, 16 and
    // then 16 seconds again. A successful load sets the counter to 0, which brings the wait back
    // to 1.
    const float delay = NextReloadDelay();
    countReloadBanner = std::min(countReloadBanner + 1, 4);
    StopRoutine(reload_);
    reload_ = StartRoutine(ReloadAfter(delay));
  });
  bannerSubs_ += view->onPaid.Subscribe([](const ISecondNetworkSdk::AdValue& v) {
    LogUtils::Log("Collapsible banner paid " + AdReports::PaidText(v));
  });
  bannerSubs_ += view->onImpression.Subscribe([] { LogUtils::Log("Collapsible banner impression"); });
  bannerSubs_ += view->onClicked.Subscribe([] { LogUtils::Log("Collapsible banner clicked"); });
  bannerSubs_ += view->onOpened.Subscribe([] { LogUtils::Log("Collapsible banner opened"); });
  bannerSubs_ += view->onClosed.Subscribe([] { LogUtils::Log("Collapsible banner closed"); });
}

engine::Routine SecondNetworkManager::ReloadAfter(float seconds) {
  co_await engine::Wait::Seconds(seconds);
  LoadBanner();
}

void SecondNetworkManager::LoadBanner() {
  if (!sdk) return;
  // Drops a waiting retry, so that a load started elsewhere is not followed by another one from
  // the timer.
  StopRoutine(reload_);
  if (!_bannerView) CreateBannerView();
  _bannerView->LoadAd({{"collapsible", "bottom"}});
}

// Swaps the two banners: with a view, this one is shown and the mediation banner hidden; without
// one, the mediation banner is shown instead.
void SecondNetworkManager::ShowBanner() {
  if (!_bannerView) {
    if (AdsController::Instance(world())) AdsController::Instance(world())->ShowMediationBanner();
    return;
  }
  _bannerView->Show();
  if (AdsController::Instance(world())) AdsController::Instance(world())->HideMediationBanner();
}

void SecondNetworkManager::HideBanner() {
  if (_bannerView) _bannerView->Hide();
}

void SecondNetworkManager::DestroyBanner() {
  // CreateBannerView adds a full set of handlers for each view, so the old set has to be emptied
  // here or it would pile up.
  bannerSubs_.Clear();
  if (_bannerView) {
    _bannerView->Destroy();
    _bannerView.reset();
  }
}

// Destroying first makes LoadBanner build a new view instead of loading into the old one.
void SecondNetworkManager::ReshowBanner() {
  DestroyBanner();
  LoadBanner();
}

// ---- Interstitial and rewarded (no flow calls them) ----

void SecondNetworkManager::LoadInterstitial() {
  if (!sdk) return;
  DestroyInterstitial();
  std::weak_ptr<bool> alive = alive_;
  sdk->LoadInterstitialAd(InterstitialAdUnitId, [this, alive](std::shared_ptr<ISecondNetworkSdk::FullScreenAd> ad,
                                                               const AdError* e) {
    if (alive.expired()) return;
    if (e || !ad) {
      LogUtils::Log("Interstitial ad failed to load: " + (e ? e->message : std::string("empty")));
      return;
    }
    _interstitialAd = ad;
    // Closing runs both callbacks, _callBackInters first; a failure to open runs _callBackInters
    // alone.
    interSubs_ += ad->onClosed.Subscribe([this] {
      if (_callBackInters) _callBackInters();
      if (_callBackIntersClose) _callBackIntersClose();
    });
    interSubs_ += ad->onFailedToOpen.Subscribe([this](const AdError&) {
      if (_callBackInters) _callBackInters();
    });
  });
}

// The callbacks are stored before Show because the handlers made in LoadInterstitial read them
// when the ad closes or fails to open. With no ad ready, this starts a load for a later call and
// runs callBackInters at once, so the caller can go on.
void SecondNetworkManager::ShowInterstitial(std::function<void()> callBackInters,
                                            std::function<void()> callBackCloseInters) {
  _callBackInters = std::move(callBackInters);
  _callBackIntersClose = std::move(callBackCloseInters);
  if (_interstitialAd && _interstitialAd->CanShowAd()) {
    _interstitialAd->Show();
    return;
  }
  LoadInterstitial();
  LogUtils::Log("Interstitial ad is not ready yet.");
  if (_callBackInters) _callBackInters();
}

void SecondNetworkManager::DestroyInterstitial() {
  interSubs_.Clear();
  if (_interstitialAd) _interstitialAd->Destroy();
  _interstitialAd.reset();
}

void SecondNetworkManager::LoadRewarded() {
  if (!sdk) return;
  DestroyRewarded();
  std::weak_ptr<bool> alive = alive_;
  sdk->LoadRewardedAd(RewardedAdUnitId, [this, alive](std::shared_ptr<ISecondNetworkSdk::FullScreenAd> ad,
                                                       const AdError* e) {
    if (alive.expired()) return;
    if (e || !ad) {
      LogUtils::Log("Rewarded ad failed to load: " + (e ? e->message : std::string("empty")));
      return;
    }
    _rewardedAd = ad;
    rewardSubs_ += ad->onClosed.Subscribe([this] {
      if (_callBackRewardClose) _callBackRewardClose();
    });
  });
}

// Only the close callback is stored, for the handler made in LoadRewarded; callBack goes straight
// to the Show of this ad.
void SecondNetworkManager::ShowRewarded(std::function<void()> callBack, std::function<void()> callBackClose) {
  _callBackRewardClose = std::move(callBackClose);
  if (_rewardedAd && _rewardedAd->CanShowAd()) {
    _rewardedAd->Show(std::move(callBack));
    return;
  }
  LoadRewarded();
  LogUtils::Log("Rewarded ad is not ready yet.");
}

void SecondNetworkManager::DestroyRewarded() {
  rewardSubs_.Clear();
  if (_rewardedAd) _rewardedAd->Destroy();
  _rewardedAd.reset();
}
