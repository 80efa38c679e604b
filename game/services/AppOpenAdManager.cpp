/*
 * Loads, holds and shows one app-open ad from the second network. LoadAd drops the held ad, asks
 * for a new one and wires its events to the log and the reports; closing an ad loads the next. A
 * failed load is only logged, so another LoadAd call is needed to try again.
 */
#include "game/services/AppOpenAdManager.h"

#include "game/core/LogUtils.h"
#include "game/services/AdReports.h"

using engine::ads::AdError;
using engine::ads::ISecondNetworkSdk;

void AppOpenAdManager::Awake() {
  Instance.Set(this);
  AdServices::Of(gameObject().world()).appOpen = this;
}

void AppOpenAdManager::OnDestroy() {
  adSubs_.Clear();
  Instance.Release(this);
  if (AdServices* s = AdServices::Find(gameObject().world()); s && s->appOpen == this) s->appOpen = nullptr;
}

void AppOpenAdManager::LoadAd() {
  if (!sdk) return;
  DestroyAd();
  // The load callback captures a raw this. The flag's only owner is this component, so once it is
  // destroyed the weak pointer expires and the callback returns before touching any member.
  std::weak_ptr<bool> alive = alive_;
  sdk->LoadAppOpenAd(appOpenAdUnitId, [this, alive](std::shared_ptr<ISecondNetworkSdk::FullScreenAd> ad,
                                                    const AdError* error) {
    if (alive.expired()) return;
    if (error || !ad) {
      LogUtils::Log("App open ad failed to load an ad with error : " +
                    (error ? error->message : std::string("empty result")));
      return;
    }
    LogUtils::Log("App open ad loaded");
    _appOpenAd = ad;
    // An ad loaded at 08:00 can be shown until just before 12:00; at 12:00 exactly ShowAd refuses
    // it.
    _expireTime = now() + TIMEOUT;
    adSubs_ += ad->onPaid.Subscribe([this](const ISecondNetworkSdk::AdValue& v) {
      LogUtils::Log("App open ad paid " + AdReports::PaidText(v));
      AdReports::OnAOAPaidEvent(v, countryCode);
    });
    adSubs_ += ad->onImpression.Subscribe([] { LogUtils::Log("App open ad recorded an impression."); });
    adSubs_ += ad->onClicked.Subscribe([] { LogUtils::Log("App open ad was clicked."); });
    adSubs_ += ad->onOpened.Subscribe([this] {
      LogUtils::Log("App open ad full screen content opened.");
      AdReports::Attribution(world(), "af_aoa_ad_displayed");
    });
    adSubs_ += ad->onClosed.Subscribe([this] {
      LogUtils::Log("App open ad full screen content closed.");
      LoadAd();
    });
    adSubs_ += ad->onFailedToOpen.Subscribe(
        [](const AdError& e) { LogUtils::Log("App open ad failed to open full screen content: " + e.message); });
  });
}

bool AppOpenAdManager::IsAdReady() const { return _appOpenAd && _appOpenAd->CanShowAd(); }

void AppOpenAdManager::ShowAd() {
  // IsAdReady doesn't look at the age of the ad, so the expiry is checked here.
  if (IsAdReady() && now() < _expireTime) {
    LogUtils::Log("Showing app open ad.");
    _appOpenAd->Show();
    return;
  }
  LogUtils::Log("App open ad is not ready yet.");
}

void AppOpenAdManager::DestroyAd() {
  // Unsubscribes before destroying the ad, so its events no longer reach this component.
  adSubs_.Clear();
  if (_appOpenAd) _appOpenAd->Destroy();
  _appOpenAd.reset();
}

void AppOpenAdManager::LogResponseInfo() const {
  LogUtils::Log(_appOpenAd ? "App open ad response: LocalSecondNetwork" : "App open ad response: none");
}
