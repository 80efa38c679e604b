/*
 * Runs the ad formats of the mediation service and shares banner duty with a second network. Start
 * leads through consent or directly to Init, and the service's initialized event then subscribes
 * the handlers and requests the first ads. From there the interstitial, rewarded and app-open
 * formats keep themselves stocked, as closing one ad loads the next. A shared flag marks a
 * full-screen ad as showing and holds back the app-open ad.
 */
#include "game/services/AdsController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "game/core/LogUtils.h"
#include "game/services/AdReports.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/SecondNetworkManager.h"

using engine::ads::AdError;
using engine::ads::AdInfo;

namespace Wait = engine::Wait;

// Doubles the wait per failure and stops growing at the sixth. Callers raise the counter first, so
// the first failure waits 2 seconds, the third 8, and the sixth and later ones 64.
float AdsController::RetryDelay(int attempt) { return std::pow(2.0f, float(std::min(6, attempt))); }

void AdsController::Awake() {
  Instance.Set(this);
  AdServices::Of(gameObject().world()).mediation = this;
}

void AdsController::Start() {
  // A second run would subscribe again, and the whole setup would then happen twice for one
  // initialized event.
  if (started_) return;
  started_ = true;
  // Subscribed before Init can start the service, so the event is not missed even if it is raised
  // at once.
  if (sdk) sdkSubs_ += sdk->onSdkInitialized.Subscribe([this] { OnSdkInitialized(); });
  // With a consent component set, consent is asked for first and Init is not called from here.
  if (gdpr)
    gdpr->CallGDPR();
  else
    Init();
}

void AdsController::OnDestroy() {
  // The handlers capture this object, so they must be gone before it is.
  sdkSubs_.Clear();
  Instance.Release(this);
  // The slot is emptied only if it still points here; a controller that has since registered
  // itself keeps its place.
  if (AdServices* s = AdServices::Find(gameObject().world()); s && s->mediation == this) s->mediation = nullptr;
}

// The function is taken by value so that the routine owns it throughout the wait.
engine::Routine AdsController::ExcuteFunction(std::function<void()> fn, float seconds) {
  co_await Wait::Seconds(seconds);
  if (fn) fn();
}

void AdsController::Init() {
  if (!sdk) {
    LogUtils::LogWarning("AdsController: no mediation service");
    return;
  }
  // The user id and the key are handed over before the service is initialized with them.
  sdk->SetUserId(attributionDeviceId);
  sdk->SetSdkKey(sdkID);
  sdk->InitializeSdk();
  if (secondNetwork) secondNetwork->InitAds();
}

// Raised by the service itself, which is why the setup methods below use `sdk` without a null
// check.
void AdsController::OnSdkInitialized() {
  LogUtils::LogWarning("Mediation SDK is initialized, start loading ads");
  InitializeInterstitialAds();
  InitializeRewardedAds();
  InitializeBannerAds();
  InitializeAppOpenAds();
  InitializeMRecAds();
  // Set last: until then the readiness checks answer no, and the MREC and app-open calls do
  // nothing.
  isInitialized = true;
}

void AdsController::SetIgnorUI(bool on) {
  if (ignorUI) ignorUI->SetActive(on);
}

void AdsController::ClearShowingNormalAdLater() {
  // The flag outlasts the ad by three seconds, so ShowOAAIfReady does not put an app-open ad up
  // right after another ad has closed.
  StartRoutine(ExcuteFunction([this] { isShowingNormalAd = false; }, 3.0f));
}

// ---- Interstitial ----

void AdsController::InitializeInterstitialAds() {
  auto& ev = sdk->interstitial;
  sdkSubs_ += ev.loaded.Subscribe([this](const std::string&, const AdInfo&) {
    // One successful load ends the run of failures, so the next failure starts again at the
    // 2-second wait.
    retryAttemptInter = 0;
    AdReports::Attribution(world(), "af_inters_api_called");
  });
  sdkSubs_ += ev.loadFailed.Subscribe([this](const std::string&, const AdError& e) {
    if (AnalyticsManager* m = AdReports::Manager(world())) m->OnAdsInterLoadedFail(AdReports::InternetStatus() + " " + e.adLoadFailureInfo);
    ++retryAttemptInter;
    // The retry runs later as a routine of this component; requesting at once would repeat a
    // failing call without pause.
    StartRoutine(ExcuteFunction([this] { LoadInterstitial(); }, RetryDelay(retryAttemptInter)));
  });
  sdkSubs_ += ev.displayed.Subscribe([this](const std::string&, const AdInfo&) {
    isShowingNormalAd = true;
    AdReports::Attribution(world(), "af_inters_displayed");
    if (AnalyticsManager* m = AdReports::Manager(world())) m->OnAdsInterShow();
  });
  sdkSubs_ += ev.displayFailed.Subscribe([this](const std::string&, const AdError& e, const AdInfo& info) {
    // ShowInterstitial switched this object on before the ad came up. Both ways an attempt can
    // end, failure and closing, must switch it off again.
    SetIgnorUI(false);
    ClearShowingNormalAdLater();
    if (AnalyticsManager* m = AdReports::Manager(world()))
      m->OnAdsInterFail(AdReports::InternetStatus() + " " + info.networkName + " " + e.mediatedNetworkErrorMessage);
    // A new ad is requested without the growing delay, which applies to failed loads only.
    LoadInterstitial();
  });
  sdkSubs_ += ev.hidden.Subscribe([this](const std::string&, const AdInfo&) {
    SetIgnorUI(false);
    ClearShowingNormalAdLater();
    LoadInterstitial();
  });
  sdkSubs_ += ev.revenuePaid.Subscribe(
      [this](const std::string&, const AdInfo& info) { AdReports::SendNormalAdsImpression(info, sdk->CountryCode()); });
  LoadInterstitial();
}

void AdsController::LoadInterstitial() {
  if (sdk) sdk->LoadInterstitial(interAdUnitId);
}

bool AdsController::IsInterAdsReady() const { return isInitialized && sdk && sdk->IsInterstitialReady(interAdUnitId); }

bool AdsController::ShowInterstitial(const std::string& placement) {
  // With this preference at 1 the call ends before the eligible event, so nothing is reported for
  // it.
  if (engine::Preferences::Of(world()).GetInt("BL_NoInterAds", 0) == 1) return false;
  // Reported before the readiness check, so it also counts requests for which no ad was loaded.
  AdReports::Attribution(world(), "af_inters_ad_eligible");
  if (!IsInterAdsReady()) return false;
  SetIgnorUI(true);
  AdReports::AttributionCustom(world(), "InterAds" + placement);
  sdk->ShowInterstitial(interAdUnitId);
  // True means the ad was asked for; it may still fail to display, which is answered by the
  // displayFailed handler.
  return true;
}

// ---- Rewarded ----

void AdsController::InitializeRewardedAds() {
  auto& ev = sdk->rewarded;
  sdkSubs_ += ev.loaded.Subscribe([this](const std::string&, const AdInfo&) {
    isRewardAdsIsReady = sdk->IsRewardedAdReady(RewardAdUnitId);
    AdReports::Attribution(world(), "af_rewarded_api_called");
    retryAttemptReward = 0;
  });
  sdkSubs_ += ev.loadFailed.Subscribe([this](const std::string&, const AdError& e) {
    if (AnalyticsManager* m = AdReports::Manager(world())) m->OnAdsRewardLoadedFail(AdReports::InternetStatus() + " " + e.adLoadFailureInfo);
    ++retryAttemptReward;
    StartRoutine(ExcuteFunction([this] { LoadRewardedAd(); }, RetryDelay(retryAttemptReward)));
    // Raised after a failed load, a failed display, a closed ad and a request that found no ad, so
    // listeners can check readiness again.
    OnRewardAdReload(world()).Raise();
  });
  sdkSubs_ += ev.displayed.Subscribe([this](const std::string&, const AdInfo&) {
    AdReports::Attribution(world(), "af_rewarded_displayed");
    if (AnalyticsManager* m = AdReports::Manager(world())) m->OnAdsRewardShow(currentAdRewardPlacement);
    isShowingNormalAd = true;
  });
  sdkSubs_ += ev.displayFailed.Subscribe([this](const std::string&, const AdError& e, const AdInfo& info) {
    ClearShowingNormalAdLater();
    const std::string net = AdReports::InternetStatus();
    if (AnalyticsManager* m = AdReports::Manager(world()))
      m->OnAdsRewardFail(net + " " + info.networkName + " " + currentAdRewardPlacement,
                         net + " " + e.mediatedNetworkErrorMessage + " " + std::to_string(e.mediatedNetworkErrorCode));
    LoadRewardedAd();
    OnRewardAdReload(world()).Raise();
  });
  sdkSubs_ += ev.receivedReward.Subscribe([this](const std::string&, const AdInfo&) {
    // Only notes that the reward was earned. The success callback waits for the hidden event, when
    // the ad has left the screen.
    isFinishedWatchingAds = true;
    AdReports::Attribution(world(), "af_rewarded_ad_completed");
  });
  sdkSubs_ += ev.hidden.Subscribe([this](const std::string&, const AdInfo&) {
    ClearShowingNormalAdLater();
    // The callbacks stay until the next show replaces them; take them so that one ad pays once.
    auto success = std::move(RewardedSuccessCallback);
    auto fail = std::move(RewardFailedCallback);
    // A moved-from function has no guaranteed content, so both are emptied explicitly. This
    // happens before either callback runs, so one that shows another ad can store new callbacks
    // without losing them.
    RewardedSuccessCallback = nullptr;
    RewardFailedCallback = nullptr;
    // The flag picks exactly one outcome: an ad closed early runs the fail callback, if there is
    // one.
    if (isFinishedWatchingAds) {
      if (success) success();
    } else if (fail) {
      fail();
    }
    LoadRewardedAd();
    OnRewardAdReload(world()).Raise();
  });
  sdkSubs_ += ev.revenuePaid.Subscribe(
      [this](const std::string&, const AdInfo& info) { AdReports::SendNormalAdsImpression(info, sdk->CountryCode()); });
  LoadRewardedAd();
}

void AdsController::LoadRewardedAd() {
  if (sdk) sdk->LoadRewardedAd(RewardAdUnitId);
}

bool AdsController::IsRewardAdsReady() const { return isInitialized && sdk && sdk->IsRewardedAdReady(RewardAdUnitId); }

void AdsController::ShowRewardedAd(std::function<void()> successCallback, std::function<void()> failCallback,
                                   const std::string& adPlacement) {
  // With this preference at 1 the reward is paid at once, with no ad and no report.
  if (engine::Preferences::Of(world()).GetInt("BL_QuickRewardAds", 0) == 1) {
    if (successCallback) successCallback();
    return;
  }
  AdReports::Attribution(world(), "af_rewarded_ad_eligible");
  // Kept because the displayed and failed handlers report the placement later, when the argument
  // is gone.
  currentAdRewardPlacement = adPlacement;
  if (IsRewardAdsReady()) {
    // Must be cleared for each show, or an earlier completed ad would make this one pay even when
    // closed early.
    isFinishedWatchingAds = false;
    RewardedSuccessCallback = std::move(successCallback);
    RewardFailedCallback = std::move(failCallback);
    AdReports::AttributionCustom(world(), "RewardAds" + adPlacement);
    sdk->ShowRewardedAd(RewardAdUnitId);
    return;
  }
  LogUtils::Log("Show Reward Ads Failed : ads no ready");
  // Neither callback is stored or run on this path; the two events are the only answer.
  AdsRewardNotReady(world()).Raise();
  OnRewardAdReload(world()).Raise();
}

// ---- Banner ----

void AdsController::InitializeBannerAds() {
  sdk->CreateBanner(bannerAdUnitId);
  // White with zero alpha, so the area behind the banner stays transparent.
  sdk->SetBannerBackgroundColor(bannerAdUnitId, engine::Color(1, 1, 1, 0));
  auto& ev = sdk->banner;
  sdkSubs_ += ev.loaded.Subscribe([](const std::string&, const AdInfo&) { LogUtils::Log("Banner ad loaded"); });
  sdkSubs_ += ev.loadFailed.Subscribe(
      [](const std::string&, const AdError& e) { LogUtils::Log("Banner ad failed to load: " + e.ToString()); });
  sdkSubs_ += ev.revenuePaid.Subscribe(
      [this](const std::string&, const AdInfo& info) { AdReports::SendNormalAdsImpression(info, sdk->CountryCode()); });
}

// Without a function to ask, the collapsing banner counts as wanted.
bool AdsController::BannerUsesCollape() const { return isBannerUseCollape ? isBannerUseCollape() : true; }

void AdsController::ShowBanner() {
  if (engine::Preferences::Of(world()).GetInt("BL_NoInterAds", 0) == 1) return;
  // The mediation banner is used while the first-show flag is set, when collapsing is off, or when
  // there is no second network. Later calls otherwise go to the second network.
  if (!BannerUsesCollape() || isFirstShowBanner || !secondNetwork)
    ShowMediationBanner();
  else
    secondNetwork->ShowBanner();
  // Not reached when banners are switched off by the preference, so the flag then stays as it was.
  isFirstShowBanner = false;
}

void AdsController::HideBanner() {
  // Either network may have supplied the current banner, so both are told to hide.
  if (secondNetwork) secondNetwork->HideBanner();
  HideMediationBanner();
}

void AdsController::ReshowCollapeBanner() {
  if (!BannerUsesCollape() || !secondNetwork) return;
  // The old banner is dropped and a fresh one loaded, and the mediation banner is hidden so that
  // it does not stay up beside it.
  secondNetwork->DestroyBanner();
  secondNetwork->LoadBanner();
  HideMediationBanner();
}

void AdsController::DestroyCollapBanner() {
  if (secondNetwork) secondNetwork->DestroyBanner();
  // The mediation banner takes over the place of the one just destroyed.
  ShowMediationBanner();
}

void AdsController::ShowMediationBanner() {
  if (sdk) sdk->ShowBanner(bannerAdUnitId);
}

void AdsController::HideMediationBanner() {
  if (sdk) sdk->HideBanner(bannerAdUnitId);
}

// ---- MREC ----

void AdsController::InitializeMRecAds() {
  auto& ev = sdk->mrec;
  sdkSubs_ += ev.loaded.Subscribe([](const std::string&, const AdInfo&) { LogUtils::Log("MRec ad loaded"); });
  sdkSubs_ += ev.loadFailed.Subscribe([](const std::string&, const AdError& e) {
    LogUtils::Log("MRec ad failed to load with error code: " + e.CodeName());
  });
  sdkSubs_ += ev.clicked.Subscribe([](const std::string&, const AdInfo&) { LogUtils::Log("MRec ad clicked"); });
  sdkSubs_ += ev.revenuePaid.Subscribe(
      [this](const std::string&, const AdInfo& info) { AdReports::SendNormalAdsImpression(info, sdk->CountryCode()); });
  // Created after the handlers are in place, so its first load result is logged too.
  sdk->CreateMRec(MRecAdUnitId);
}

void AdsController::ShowMrec() {
  // The MREC is created during setup, so there is nothing to show before that has finished.
  if (sdk && isInitialized) sdk->ShowMRec(MRecAdUnitId);
}

void AdsController::HideMrec() {
  if (sdk && isInitialized) sdk->HideMRec(MRecAdUnitId);
}

// ---- App-open (mediation) ----

void AdsController::InitializeAppOpenAds() {
  sdkSubs_ += sdk->appOpen.hidden.Subscribe([this](const std::string&, const AdInfo&) {
    // A closed ad is used up, so the next one is requested straight away.
    sdk->LoadAppOpenAd(appOpenAdUnitId);
    ClearShowingNormalAdLater();
  });
  sdk->LoadAppOpenAd(appOpenAdUnitId);
}

void AdsController::ShowOAAIfReady() {
  if (!sdk || !isInitialized) return;
  // Needs a loaded ad and no other full-screen ad on display or closed within the last moments. If
  // either condition fails, the call requests a load instead.
  if (sdk->IsAppOpenAdReady(appOpenAdUnitId) && !isShowingNormalAd)
    sdk->ShowAppOpenAd(appOpenAdUnitId);
  else
    sdk->LoadAppOpenAd(appOpenAdUnitId);
}

bool AdsController::IsOOAReady() const { return sdk && isInitialized && sdk->IsAppOpenAdReady(appOpenAdUnitId); }
