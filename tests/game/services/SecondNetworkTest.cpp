/*
 * Runs the second ad network's banner, app-open and native ads, along with the consent step, on
 * local ad services that share one simulated network. A test fills in an ad configuration, calls
 * Make, wires components to the SDK by hand and steps the world, since loads, retries and forms
 * move on with game time. Where a test must see what falls back to the mediation network, a
 * recording SDK counts the calls. Results are read from the components and from the network's
 * history.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/ads/LocalAdServices.h"
#include "engine/services/ads/RecordingMediationSdk.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameLogSink.h"
#include "game/core/LogUtils.h"
#include "game/services/AdReports.h"
#include "game/services/AdsController.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/GDPRScript.h"
#include "game/services/NativeAdsUI.h"
#include "game/services/SecondNetworkManager.h"

using namespace engine::ads;

namespace {

// Owns the preferences, ad services and world of one test. Members are destroyed in reverse order,
// so the services, which are built on prefs, go before it. Make has to run before Step or
// StartSecondNetwork, as there is no world until then.
class SecondNetworkTest : public ::testing::Test {
 protected:
  // Keeps the preferences from saving themselves, so a test leaves nothing behind for the next.
  void SetUp() override { prefs.SetAutoSave(false); }
  void TearDown() override {
    // The network is taken off the world while that world still exists; the services themselves go
    // later, with the fixture.
    if (ads) ads->network.Detach();
    objects.reset();
  }
  void Make(AdConfig cfg) {
    ads = std::make_unique<LocalAdServices>(prefs, cfg);
    objects = std::make_unique<engine::World>();
    ads->network.Attach(*objects);
  }
  void Step(float seconds) {
    // Adding 0.5 rounds to the nearest frame, so 0.6 s gives 36 steps even if the float product
    // falls just short of 36.
    for (int i = 0; i < int(seconds * 60 + 0.5f); ++i) objects->Step(1.0f / 60);
  }
  // Consent and start-up of the second network, as the controller's Init does it.
  SecondNetworkManager* StartSecondNetwork() {
    auto* go = objects->CreateObject("Ads");
    auto* second = go->AddComponent<SecondNetworkManager>();
    // The SDK must be set before InitAds uses it, and consent is requested first, as no ad service
    // may start ahead of it. The 0.6 s that follow leave time for start-up and a first banner
    // load.
    second->sdk = &ads->second;
    ads->consent.RequestConsentInfoUpdate({}, nullptr);
    second->InitAds();
    Step(0.6f);
    return second;
  }
  engine::Preferences prefs;
  std::unique_ptr<LocalAdServices> ads;  // outlives the world
  std::unique_ptr<engine::World> objects;
};

}  // namespace

TEST_F(SecondNetworkTest, CollapsibleBannerFailuresRetryAfter1To16SecondsAndFallBackToTheMediationBanner) {
  AdConfig cfg;
  // No fill makes each banner request fail, and no latency makes it fail at once, so the time
  // between failures is the retry delay alone.
  cfg.Of(AdFormat::CollapsibleBanner).fill = 0;
  cfg.Of(AdFormat::CollapsibleBanner).latency = 0;
  Make(cfg);
  RecordingMediationSdk mediation;
  auto* controller = objects->CreateObject("Controller")->AddComponent<AdsController>();
  controller->sdk = &mediation;
  SecondNetworkManager* second = StartSecondNetwork();
  EXPECT_FALSE(second->IsBannerLoaded());
  EXPECT_GE(mediation.Count("ShowBanner"), 1) << "a failed collapsible banner falls back at once";

  // Game times of the failures, and the gaps between them.
  auto failures = [&] {
    int n = 0;
    // The rfind call with position 0 tests for a prefix, because the history entry carries more
    // text after it.
    for (const auto& h : ads->network.History())
      if (h.rfind("collapsible banner failed", 0) == 0) ++n;
    return n;
  };
  std::vector<double> at;
  objects->Step(1.0f / 60);
  // Seven failures give six gaps adding up to 2 + 4 + 8 + 16 + 16 + 16 = 62 s; the 90 s bound ends
  // the loop if retries stop.
  while (at.size() < 7 && engine::Time::Of(*objects).Elapsed() < 90) {
    const int before = failures();
    objects->Step(1.0f / 60);
    if (failures() > before) at.push_back(engine::Time::Of(*objects).Elapsed());
  }
  ASSERT_EQ(at.size(), 7u);
  // The first failure came during start-up; the next ones wait 2^n s, at most 16 s.
  const double expected[] = {2, 4, 8, 16, 16, 16};
  // The start-up failure is retried after 2^0 = 1 s, and that retry is at[0], so the measured gaps
  // begin at 2 s. The tolerance of 0.05 s is three frames.
  for (int k = 0; k < 6; ++k) EXPECT_NEAR(at[k + 1] - at[k], expected[k], 0.05) << k;
  // The exponent stops at 4, since 2^4 = 16 s is the longest delay.
  EXPECT_EQ(second->countReloadBanner, 4);

  ads->network.MutableConfig().Of(AdFormat::CollapsibleBanner).fill = 1;
  // One second more than the longest delay, so the pending retry surely runs and finds an ad.
  Step(17);
  EXPECT_TRUE(second->IsBannerLoaded());
  EXPECT_EQ(second->countReloadBanner, 0);
  EXPECT_EQ(second->NextReloadDelay(), 1.0f) << "a success resets the next delay";
}

// The network pays in micro-units; the log shows the amount in dollars, a fraction of a cent to a cent.
TEST_F(SecondNetworkTest, PaidLinesShowTheAmountInTheCurrencyNotItsMicroUnits) {
  // Declared before the sink that writes into it, so it is still there when the sink is destroyed.
  std::vector<std::string> lines;
  GameLogSink sink([&lines](LogLevel, const std::string& line) { lines.push_back(line); });
  Make(AdConfig{});
  auto* aoa = objects->CreateObject("AOA")->AddComponent<AppOpenAdManager>();
  aoa->sdk = &ads->second;
  SecondNetworkManager* second = StartSecondNetwork();
  aoa->LoadAd();
  Step(0.4f);
  second->ShowBanner();
  aoa->ShowAd();
  Step(0.1f);
  const struct {
    const char* prefix;
    double lo, hi;
  } cases[] = {{"Collapsible banner paid ", 0.0001, 0.001}, {"App open ad paid ", 0.001, 0.02}};
  for (const auto& c : cases) {
    // Stays negative when no line matches, which fails the lower bound. With several matching
    // lines the last one is judged.
    double amount = -1;
    std::string unit;
    for (const auto& l : lines) {
      const auto at = l.find(c.prefix);
      if (at == std::string::npos) continue;
      std::istringstream in(l.substr(at + std::string(c.prefix).size()));
      in >> amount >> unit;
    }
    EXPECT_GT(amount, c.lo) << c.prefix;
    EXPECT_LT(amount, c.hi) << c.prefix;
    EXPECT_EQ(unit, "USD") << c.prefix;
  }
  // 721 micro-units are 721 / 1,000,000 of a dollar, written out in full and not in exponent form.
  EXPECT_EQ(AdReports::PaidText({721, "USD"}), "0.000721 USD");
}

TEST_F(SecondNetworkTest, ShowBannerWithoutAViewShowsTheMediationBanner) {
  Make(AdConfig{});
  RecordingMediationSdk mediation;
  auto* controller = objects->CreateObject("Controller")->AddComponent<AdsController>();
  controller->sdk = &mediation;
  // InitAds is left out on purpose: without it there is no banner view, which is the case under
  // test.
  auto* second = objects->CreateObject("Second")->AddComponent<SecondNetworkManager>();
  second->sdk = &ads->second;
  second->ShowBanner();
  EXPECT_EQ(mediation.Count("ShowBanner"), 1);
  EXPECT_FALSE(second->HasBannerView());
}

TEST_F(SecondNetworkTest, AnAppOpenAdExpiresFourHoursAfterItLoaded) {
  Make(AdConfig{});
  auto* aoa = objects->CreateObject("AOA")->AddComponent<AppOpenAdManager>();
  aoa->sdk = &ads->second;
  auto clock = AppOpenAdManager::Clock::now();
  // The manager reads this clock instead of the real one, and stepping the world does not move it.
  // The ad's age is therefore exactly what the test adds.
  aoa->now = [&clock] { return clock; };
  StartSecondNetwork();
  aoa->LoadAd();
  Step(0.4f);
  ASSERT_TRUE(aoa->IsAdReady());
  clock += std::chrono::hours(4) + std::chrono::seconds(1);
  aoa->ShowAd();
  EXPECT_FALSE(ads->network.FullScreenUp()) << "expired: refused";
  EXPECT_TRUE(aoa->IsAdReady()) << "an expired ad stays held";
  // One second under four hours since loading, and the ad that was just refused shows. Its age is
  // judged at each ShowAd, and a refusal does not mark it as spent.
  clock -= std::chrono::seconds(2);
  aoa->ShowAd();
  EXPECT_TRUE(ads->network.FullScreenUp());
}

TEST_F(SecondNetworkTest, NativePanelFillsOnceAndNestedBlocksHoldUntilTheLastUnblock) {
  Make(AdConfig{});
  StartSecondNetwork();
  auto* panelGo = objects->CreateObject("Native");
  panelGo->AddComponent<engine::ui::RectTransform>();
  auto* content = objects->CreateObject("Content", &panelGo->transform());
  auto* icon = content->AddComponent<engine::ui::Image>();
  auto* headline = objects->CreateObject("Headline", &content->transform())->AddComponent<engine::ui::Text>();
  auto* fake = objects->CreateObject("Fake", &panelGo->transform());
  fake->AddComponent<engine::ui::Image>();
  auto* panel = panelGo->AddComponent<NativeAdsUI>();
  panel->sdk = &ads->second;
  panel->_content = content;
  panel->_icon = icon;
  panel->_adHeadline = headline;
  panel->fakeButton = fake;
  // Checked at 0.1 s, while the load is still running, and again 0.4 s later, when the ad has
  // replaced the placeholder.
  Step(0.1f);
  EXPECT_FALSE(content->ActiveSelf()) << "placeholder until the ad arrives";
  EXPECT_TRUE(fake->ActiveSelf());
  Step(0.4f);
  EXPECT_TRUE(content->ActiveSelf());
  EXPECT_FALSE(fake->ActiveSelf());
  EXPECT_FALSE(headline->text.empty());

  ASSERT_FALSE(panel->allCollids.empty());
  // Blocks are counted: two blocks less one unblock leave 1, so touches stay off; the second
  // unblock brings the count to 0 and turns them on again.
  NativeAdsUI::BlockNative(*objects, true);
  NativeAdsUI::BlockNative(*objects, true);
  NativeAdsUI::BlockNative(*objects, false);
  for (auto* g : panel->allCollids) EXPECT_FALSE(g->raycastTarget);
  NativeAdsUI::BlockNative(*objects, false);
  for (auto* g : panel->allCollids) EXPECT_TRUE(g->raycastTarget);
}

TEST_F(SecondNetworkTest, TheControllerWaitsForTheConsentStepBeforeAnyAdService) {
  AdConfig cfg;
  cfg.consentRequired = true;
  cfg.watchMode = AdWatchMode::Interactive;
  Make(cfg);
  // Keeps the consent form's callback and ignores the other calls, so the test decides when the
  // player answers.
  struct FormOnly : IAdPresenter {
    std::function<void(bool)> choice;
    void OpenFullScreen(const FullScreen&) override {}
    void UpdateFullScreen(const Progress&) override {}
    void CloseFullScreen() override {}
    void ShowView(const View&) override {}
    void HideView(AdFormat) override {}
    void OpenConsentForm(std::function<void(bool)> c) override { choice = std::move(c); }
  } form;
  ads->network.SetPresenter(&form);
  auto* go = objects->CreateObject("Ads");
  // The components refer to each other, so their fields are filled in between BeginBuild and
  // EndBuild, before the controller starts to use them.
  objects->BeginBuild();
  auto* gdpr = go->AddComponent<GDPRScript>();
  gdpr->consent = &ads->consent;
  auto* second = go->AddComponent<SecondNetworkManager>();
  second->sdk = &ads->second;
  auto* controller = go->AddComponent<AdsController>();
  controller->sdk = &ads->mediation;
  controller->gdpr = gdpr;
  controller->secondNetwork = second;
  objects->EndBuild();
  // Three seconds would be ample for start-up if nothing held it back, so the checks below show
  // that the unanswered form does.
  Step(3);
  ASSERT_TRUE(form.choice) << "the form is up";
  EXPECT_FALSE(controller->IsInitialized());
  EXPECT_FALSE(ads->second.Initialized());
  EXPECT_FALSE(controller->IsInterAdsReady());
  form.choice(true);
  Step(1.5f);
  EXPECT_TRUE(gdpr->ShowGDPRPopupDone);
  EXPECT_TRUE(controller->IsInitialized());
  EXPECT_TRUE(ads->second.Initialized());
  EXPECT_TRUE(controller->IsInterAdsReady());
  EXPECT_TRUE(second->IsBannerLoaded());
  // The form is a local and is gone before TearDown runs, so the network has to let go of the
  // pointer here.
  ads->network.SetPresenter(nullptr);
}
