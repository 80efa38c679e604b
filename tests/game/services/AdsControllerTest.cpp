/*
 * Drives the ads controller through a recording SDK, so no real ad network is involved. The
 * fixture hands the SDK to the controller, steps one frame and finishes the initialization; tests
 * then raise SDK events by hand and read the recorded calls, callbacks and flags. Later tests put
 * the game manager on top to check the waiting times between ads, and the last one follows the
 * callbacks into analytics events. Time moves only when frames are stepped or a test sets the
 * manager's counter.
 */
#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/ads/RecordingMediationSdk.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/services/AdsController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "engine/platform/Reachability.h"
#include "tests/game/services/StudioWorld.h"

using engine::ads::AdError;
using engine::ads::AdErrorCode;
using engine::ads::AdInfo;
using engine::ads::RecordingMediationSdk;

namespace {

class AdsControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameUtility::SetPersistentDataPath(::testing::TempDir());
    world = std::make_unique<engine::World>();
    // With automatic saving off, the switches a test sets stay in this world's memory.
    engine::Preferences::Of(*world).SetAutoSave(false);
    ads = world->CreateObject("Ads")->AddComponent<AdsController>();
    // The SDK must be in place before the first step, where the controller starts up; finishing
    // the initialization afterwards plays the SDK's late answer.
    ads->sdk = &sdk;
    // The switch is a function that reads the fixture's field, so a test can flip it midway.
    ads->isBannerUseCollape = [this] { return collapeOn; };
    Step(1);
    sdk.FinishInitialization();
  }
  void TearDown() override {
    world.reset();
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world->Step(1.0f / 60);
  }
  // Seconds of game time until the controller asks for another load of the kind.
  float SecondsUntilLoad(const std::string& call) {
    // Only calls made after this point count, so earlier loads of the same kind do not end the
    // wait.
    const int before = sdk.Count(call);
    // The limit is just under 100 s, well past the longest retry delay of 64 s; -1 means that no
    // load came.
    for (int i = 1; i < 60 * 100; ++i) {
      Step(1);
      if (sdk.Count(call) > before) return i / 60.0f;
    }
    return -1;
  }
  // A manager without its start-up sequence; its clock runs by hand with the frames.
  GameManager* Manager() {
    auto* gm = world->CreateObject("GameManager")->AddComponent<GameManager>();
    // Disabled, the manager is not updated by the world's own step, so its clock moves only when
    // StepWith calls Update.
    gm->SetEnabled(false);
    return gm;
  }
  // The world steps first, so Update sees the new frame's time, including a time scale of 0.
  void StepWith(GameManager* gm, int frames) {
    for (int i = 0; i < frames; ++i) {
      world->Step(1.0f / 60);
      gm->Update();
    }
  }
  void FailInter() { sdk.interstitial.loadFailed.Raise(ads->interAdUnitId, AdError{AdErrorCode::NoFill, "No Fill"}); }

  // The SDK is declared before the world and so outlives it; the controller keeps a plain pointer
  // to it.
  RecordingMediationSdk sdk;
  std::unique_ptr<engine::World> world;
  AdsController* ads = nullptr;
  bool collapeOn = true;
};

AdInfo Info() { return AdInfo{}; }

}  // namespace

TEST_F(AdsControllerTest, InitialisingSetsUpEveryFormatInOrder) {
  EXPECT_TRUE(ads->IsInitialized());
  std::vector<std::string> setUp;
  for (const auto& c : sdk.calls)
    if (c.rfind("Load", 0) == 0 || c.rfind("Create", 0) == 0) setUp.push_back(c);
  EXPECT_EQ(setUp, (std::vector<std::string>{"LoadInterstitial mr_inter", "LoadRewardedAd mr_rewarded",
                                             "CreateBanner mr_banner", "LoadAppOpenAd mr_app_open",
                                             "CreateMRec mr_mrec"}));
  // The user id must reach the SDK before the first ad is requested.
  EXPECT_EQ(sdk.calls[0], "SetUserId ");
}

TEST_F(AdsControllerTest, FailedLoadsRetryWithDoublingDelaysThatASuccessResets) {
  std::vector<float> delays;
  for (int i = 0; i < 3; ++i) {
    // No success comes between the failures, so each one counts as a further attempt and doubles
    // the wait: 2, 4, then 8 s.
    FailInter();
    delays.push_back(SecondsUntilLoad("LoadInterstitial"));
  }
  EXPECT_NEAR(delays[0], 2, 0.05f);
  EXPECT_NEAR(delays[1], 4, 0.05f);
  EXPECT_NEAR(delays[2], 8, 0.05f);
  // A successful load clears the attempt count, so the next failure waits 2 s again instead of 16.
  sdk.interstitial.loaded.Raise(ads->interAdUnitId, Info());
  FailInter();
  EXPECT_NEAR(SecondsUntilLoad("LoadInterstitial"), 2, 0.05f);
  // The delay is 2 to the power of the attempt, with the exponent held at 6: attempt 7 would give
  // 128 but stays at 64, and a count as high as 40 cannot overflow.
  for (auto [attempt, delay] : std::vector<std::pair<int, float>>{{1, 2}, {6, 64}, {7, 64}, {40, 64}})
    EXPECT_EQ(AdsController::RetryDelay(attempt), delay) << attempt;

  int reloads = 0;
  auto sub = AdsController::OnRewardAdReload(*world).Subscribe([&] { ++reloads; });
  // Rewarded ads count their attempts apart from interstitials: the first failure here waits 2 s
  // although an interstitial has just failed. The reload event comes at once, before the retry.
  sdk.rewarded.loadFailed.Raise(ads->RewardAdUnitId, AdError{AdErrorCode::NoNetwork, "offline"});
  EXPECT_EQ(reloads, 1);
  EXPECT_NEAR(SecondsUntilLoad("LoadRewardedAd"), 2, 0.05f);
}

TEST_F(AdsControllerTest, TheRewardIsPaidOnlyAfterTheRewardAndExactlyOnce) {
  sdk.ready.insert(ads->RewardAdUnitId);
  int paid = 0, failed = 0;
  const std::string unit = ads->RewardAdUnitId;

  ads->ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, "OnRevive");
  EXPECT_EQ(sdk.Count("ShowRewardedAd"), 1);
  sdk.rewarded.displayed.Raise(unit, Info());
  EXPECT_TRUE(ads->isShowingNormalAd);
  sdk.rewarded.receivedReward.Raise(unit, Info());
  EXPECT_EQ(paid, 0) << "nothing is paid before the ad is closed";
  sdk.rewarded.hidden.Raise(unit, Info());
  // A repeated close must change nothing, as the request was settled by the first one.
  sdk.rewarded.hidden.Raise(unit, Info());
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 0);

  ads->ShowRewardedAd([&] { ++paid; }, [&] { ++failed; }, "OnRevive");
  // No reward event came before this close, so the failure callback runs. It also shows that the
  // reward of the first ad does not carry over.
  sdk.rewarded.hidden.Raise(unit, Info());  // closed early
  EXPECT_EQ(paid, 1);
  EXPECT_EQ(failed, 1);

  // The failure callback may be null.
  ads->ShowRewardedAd([&] { ++paid; }, nullptr, "OnRevive");
  sdk.rewarded.displayFailed.Raise(unit, AdError{AdErrorCode::DisplayFailed, "x"}, Info());
  EXPECT_EQ(paid + failed, 2) << "a failed display calls neither callback";

  // The 182 frames last just over 3 s, the time the flag stays up after an ad.
  Step(60 * 3 + 2);
  EXPECT_FALSE(ads->isShowingNormalAd) << "cleared 3 s after the close";
}

TEST_F(AdsControllerTest, PreferencesTurnOffInterstitialsAndBannersOrSkipRewardedAds) {
  // Both units are ready, so a show that does not happen is due to the preference and not to a
  // missing ad.
  sdk.ready = {ads->interAdUnitId, ads->RewardAdUnitId};
  engine::Preferences::Of(*world).SetInt("BL_NoInterAds", 1);
  EXPECT_FALSE(ads->ShowInterstitial(""));
  ads->ShowBanner();
  EXPECT_EQ(sdk.Count("ShowInterstitial") + sdk.Count("ShowBanner"), 0);
  int paid = 0;
  ads->ShowRewardedAd([&] { ++paid; }, nullptr, "OnSpin");
  EXPECT_EQ(sdk.Count("ShowRewardedAd"), 1) << "rewarded ads still work";
  ads->ShowMrec();
  EXPECT_EQ(sdk.Count("ShowMRec"), 1);

  engine::Preferences::Of(*world).SetInt("BL_QuickRewardAds", 1);
  ads->ShowRewardedAd([&] { ++paid; }, nullptr, "OnSpin");
  EXPECT_EQ(paid, 1) << "paid at once, inside the request";
  // The count stays at 1 from the earlier request: the quick reward does not go through the SDK.
  EXPECT_EQ(sdk.Count("ShowRewardedAd"), 1);
}

TEST_F(AdsControllerTest, ARewardedRequestWithoutAnAdRaisesNotReady) {
  int notReady = 0, reload = 0;
  auto a = AdsController::AdsRewardNotReady(*world).Subscribe([&] { ++notReady; });
  auto b = AdsController::OnRewardAdReload(*world).Subscribe([&] { ++reload; });
  int paid = 0;
  // Nothing was marked ready, so the request ends in this call: it raises both events and runs no
  // reward.
  ads->ShowRewardedAd([&] { ++paid; }, nullptr, "OnBuyHero");
  EXPECT_EQ(notReady, 1);
  EXPECT_EQ(reload, 1);
  EXPECT_EQ(paid, 0);
  EXPECT_EQ(sdk.Count("ShowRewardedAd"), 0);
}

TEST_F(AdsControllerTest, TheFirstBannerAfterStartIsTheMediationOne) {
  // The collapsible switch is on, yet the first banner still goes through the SDK; showing it
  // clears the first-time flag.
  ads->ShowBanner();
  EXPECT_EQ(sdk.Count("ShowBanner"), 1);
  EXPECT_FALSE(ads->isFirstShowBanner);
  collapeOn = false;
  ads->ShowBanner();
  EXPECT_EQ(sdk.Count("ShowBanner"), 2) << "switch off: always the mediation banner";
}

// ---- The facade's pacing, over the real controller ----

namespace {
// An app-open ad that is always available, so a show that does not come was held back by the
// manager's own rules.
struct CountingAppOpen : IAppOpenAds {
  bool IsAdAvailable() const override { return true; }
  void ShowAd() override { ++shown; }
  int shown = 0;
};
}  // namespace

TEST_F(AdsControllerTest, InterstitialPacingRunsOnGameTime) {
  GameManager* gm = Manager();
  sdk.ready.insert(ads->interAdUnitId);
  EXPECT_TRUE(gm->ShowInterAds("")) << "the first interstitial passes at once";
  // The shown and closed events are raised by hand; the close starts the 3 s in which no other
  // interstitial may appear.
  sdk.interstitial.displayed.Raise(ads->interAdUnitId, Info());
  sdk.interstitial.hidden.Raise(ads->interAdUnitId, Info());
  EXPECT_FALSE(gm->ShowInterAds("")) << "a full-screen ad closed less than 3 s ago";
  // Four seconds clear the 3 s after the close, so the next refusal can come only from the longer
  // interval.
  StepWith(gm, 60 * 4);
  engine::Time::Of(*world).SetTimeScale(0);
  // These 30 s of frames would pass the 25 s interval if real time counted; at scale 0 they add
  // nothing.
  StepWith(gm, 60 * 30);
  EXPECT_FALSE(gm->ShowInterAds("")) << "time scale 0 stops the pacing clock";
  engine::Time::Of(*world).SetTimeScale(1);
  // The interval is tested from both sides: 24.9 s after the last interstitial is refused, and
  // exactly 25 s is allowed.
  gm->timerCounter = gm->lastShowInter + 24.9f;
  EXPECT_FALSE(gm->ShowInterAds(""));
  gm->timerCounter = gm->lastShowInter + 25.0f;
  EXPECT_TRUE(gm->ShowInterAds(""));
  EXPECT_EQ(sdk.Count("ShowInterstitial"), 2);
}

TEST_F(AdsControllerTest, AppOpenRequestsKeepClearOfOtherAds) {
  GameManager* gm = Manager();
  CountingAppOpen appOpen;
  AdServices::Of(*world).appOpen = &appOpen;
  sdk.ready.insert(ads->RewardAdUnitId);
  gm->timerCounter = 100;
  // The request itself stamps the time, without waiting for the ad to be shown or closed.
  gm->ShowRewardAds(nullptr, nullptr, "OnSpin");
  EXPECT_EQ(gm->lastShowNormalAds, 100);
  // Exactly 5 s have passed, 105 - 100, and the rule wants more; 105.1 further down is the first
  // value that passes.
  gm->timerCounter = 105;
  gm->ShowOAA(false);
  EXPECT_EQ(appOpen.shown, 0) << "5 s or less after a rewarded request";
  gm->ShowOAA(true);
  EXPECT_EQ(appOpen.shown, 1) << "the first show ignores the 5 s rule";
  gm->timerCounter = 105.1f;
  gm->ShowOAA(false);
  EXPECT_EQ(appOpen.shown, 2);
  // Set by hand, the flag stands for an ad on screen, and it stops even the first show, which
  // skips the 5 s rule.
  ads->isShowingNormalAd = true;
  gm->ShowOAA(true);
  gm->ShowOAA(false);
  EXPECT_EQ(appOpen.shown, 2) << "never over a full-screen ad";
}

TEST_F(AdsControllerTest, TheWatcherReportsAMissThenTheNextLoad) {
  std::vector<std::string> seen;
  auto a = AdsManager::OnRewardAdsLoaded(*world).Subscribe([&] { seen.push_back("loaded"); });
  auto b = AdsManager::OnRewardAdsNotLoaded(*world).Subscribe([&] { seen.push_back("not loaded"); });
  auto* watcher = world->CreateObject("AdsManager")->AddComponent<AdsManager>();
  Step(2);
  // Two frames bring one report: a miss is told once, not on each check.
  EXPECT_EQ(seen, (std::vector<std::string>{"not loaded"}));
  EXPECT_TRUE(watcher->Polling());
  sdk.ready.insert(ads->RewardAdUnitId);
  // Thirteen frames are about 0.217 s, just enough for one 0.2 s poll to find the ad.
  Step(13);
  EXPECT_EQ(seen, (std::vector<std::string>{"not loaded", "loaded"})) << "within 0.2 s of the load";
  sdk.rewarded.hidden.Raise(ads->RewardAdUnitId, Info());
  EXPECT_EQ(seen.back(), "loaded") << "still ready: raised at once";
}

// The ad controller's callbacks send the catalogue's ad events through the analytics manager.
TEST(AdAnalytics, TheControllersCallbacksSendTheCatalogueEvents) {
  studiotest::StudioWorld w(studiotest::DeadLoopbackUrl());
  // The probe reports no connection, which is where the "NoInternet" at the head of the error
  // texts comes from.
  engine::Reachability::SetProbe([] { return engine::NetworkReachability::NotReachable; });
  w.world->CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
  RecordingMediationSdk sdk;
  auto* ads = w.world->CreateObject("Ads")->AddComponent<AdsController>();
  ads->sdk = &sdk;
  w.Step();
  sdk.FinishInitialization();
  ASSERT_TRUE(AnalyticsManager::Instance(*w.world)->isInitialized);
  const std::string inter = ads->interAdUnitId, rewarded = ads->RewardAdUnitId;
  AdInfo info;
  info.networkName = "LocalNet";
  AdError load{AdErrorCode::NoFill, "No Fill"};
  load.adLoadFailureInfo = "no fill";
  AdError shown{AdErrorCode::DisplayFailed, "x"};
  shown.mediatedNetworkErrorMessage = "gone";
  shown.mediatedNetworkErrorCode = -23;
  sdk.interstitial.loadFailed.Raise(inter, load);
  sdk.interstitial.displayed.Raise(inter, info);
  sdk.interstitial.displayFailed.Raise(inter, shown, info);
  // The unit must be ready for the request to go through; the request leaves its placement,
  // OnRevive, for the show and failure events that follow.
  sdk.ready.insert(rewarded);
  ads->ShowRewardedAd(nullptr, nullptr, "OnRevive");
  sdk.rewarded.loadFailed.Raise(rewarded, load);
  sdk.rewarded.displayed.Raise(rewarded, info);
  sdk.rewarded.displayFailed.Raise(rewarded, shown, info);
  // The probe is shared beyond this world, so it is put back before later tests run.
  engine::Reachability::SetProbe(nullptr);

  using Params = std::map<std::string, std::string>;
  // Error texts are joined from parts: "NoInternet LocalNet gone" is the connection, the network's
  // name and the mediated message. For a failed rewarded show the network's name goes into the
  // placement instead, and the code -23 ends the message.
  const std::vector<std::pair<std::string, Params>> expected = {
      {"ads_inter_loaded_fail", {{"errormsg", "NoInternet no fill"}}},
      {"ad_inter_show", {{"placement", ""}}},
      {"ad_inter_fail", {{"errormsg", "NoInternet LocalNet gone"}}},
      {"ads_reward_loaded_fail", {{"errormsg", "NoInternet no fill"}}},
      {"ads_reward_show", {{"placement", "OnRevive"}}},
      {"ads_reward_fail", {{"placement", "NoInternet LocalNet OnRevive"}, {"errormsg", "NoInternet gone -23"}}},
  };
  std::vector<std::pair<std::string, Params>> sent;
  for (const auto& e : w.Events()) {
    // Other streams may carry events of their own, so only the analytics ones are compared.
    if (e.stream != "analytics") continue;
    Params p;
    for (const auto& [k, v] : e.parameters.items()) p[k] = v.get<std::string>();
    sent.emplace_back(e.name, p);
  }
  // The comparison covers order as well, so events must go out in the order the callbacks were
  // raised, with none extra.
  EXPECT_EQ(sent, expected);
}
