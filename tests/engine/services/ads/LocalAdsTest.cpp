/*
 * Runs the local ad services on simulated time, with a fake presenter in place of the screen and
 * counters fed by the ad events. A typical test builds the services from a config, requests
 * consent info, initialises a network, then loads and shows ads, calling Run between the steps
 * because answers arrive only as the network is ticked. The waits are chosen to fall just before
 * or just after a configured delay, so a changed default for latency, ad length or close delay
 * shows up here. The config parser is tested apart, without services.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>

#include "engine/audio/Mixer.h"
#include "engine/core/Preferences.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/ads/LocalAdServices.h"

using namespace engine::ads;

namespace {

// Records what a presenter is asked to draw and lets a test press its buttons.
struct FakePresenter : IAdPresenter {
  // Set from open to close, so has_value() tells whether an ad is up. A test presses the close
  // button by calling its onClose.
  std::optional<FullScreen> full;
  Progress last;
  std::vector<AdFormat> views;
  std::function<void(bool)> consentChoice;
  void OpenFullScreen(const FullScreen& ad) override { full = ad; }
  void UpdateFullScreen(const Progress& p) override { last = p; }
  void CloseFullScreen() override { full.reset(); }
  bool bannerExpanded = false;
  void ShowView(const View& v) override {
    // Removed before it is added again, so a format shown twice is listed once.
    std::erase(views, v.format);
    views.push_back(v.format);
    if (v.format == AdFormat::CollapsibleBanner) bannerExpanded = v.expanded;
  }
  void HideView(AdFormat f) override { std::erase(views, f); }
  // Kept rather than answered, so a test decides when the player chooses and can check what waits
  // until then.
  void OpenConsentForm(std::function<void(bool)> onChoice) override { consentChoice = std::move(onChoice); }
};

// The reward cases fill this by position: {1, 0, 1, 0} means displayed and hidden, with no reward
// and no display failure. Reordering the fields would change their meaning.
struct Outcome {
  int displayed = 0, rewards = 0, hidden = 0, displayFailed = 0;
};

class LocalAdsTest : public ::testing::Test {
 protected:
  void SetUp() override { prefs.SetAutoSave(false); }
  void Make(AdConfig config) {
    ads = std::make_unique<LocalAdServices>(prefs, config);
    ads->network.SetPresenter(&presenter);
  }
  void Run(float seconds, float step = 1.0f / 60) {
    // The small margin keeps rounding in the summed steps from adding a tick: 0.1 s is meant to be
    // 6 ticks of 1/60 s, not 7.
    for (float t = 0; t < seconds - 1e-4f; t += step) ads->network.Tick(step);
  }
  void InitMediation() {
    // Consent info comes first, because mediation does not initialise while consent is undecided.
    ads->consent.RequestConsentInfoUpdate({}, nullptr);
    ads->mediation.InitializeSdk();
    Run(1.0f);
    ASSERT_TRUE(ads->mediation.IsInitialized());
  }
  // The counts live in the fixture, so the callbacks never outlive them.
  Outcome& Watch(IMediationSdk::FullScreenEvents& ev) {
    Outcome& o = outcomes.emplace_back();
    subs += ev.displayed.Subscribe([&o](const std::string&, const AdInfo&) { ++o.displayed; });
    subs += ev.receivedReward.Subscribe([&o](const std::string&, const AdInfo&) { ++o.rewards; });
    subs += ev.hidden.Subscribe([&o](const std::string&, const AdInfo&) { ++o.hidden; });
    subs += ev.displayFailed.Subscribe(
        [&o](const std::string&, const AdError&, const AdInfo&) { ++o.displayFailed; });
    return o;
  }
  // Members are destroyed in reverse order, so the services go before the preferences and the
  // presenter they were given.
  engine::Preferences prefs;
  FakePresenter presenter;
  std::unique_ptr<LocalAdServices> ads;
  engine::Subscriptions subs;
  // A deque keeps references to earlier elements valid when one is added at the end. The callbacks
  // hold such references, which a growing vector would leave dangling.
  std::deque<Outcome> outcomes;
};

}  // namespace

TEST(AdConfigTest, BadFieldsAreNamedAndGoodOnesMerge) {
  struct Case {
    const char* json;
    const char* error;
  };
  // Each message holds the given file name, the dotted path of the bad field if there is one, and
  // the complaint. The texts are compared whole, so rewording one in the parser means changing it
  // here.
  for (Case c : {Case{"[]", "ads.json: not a JSON object"},
                 Case{R"({"formats":{"popup":{}}})", "ads.json: formats.popup: no such ad format"},
                 Case{R"({"formats":{"rewarded":{"fill":1.5}}})",
                      "ads.json: formats.rewarded.fill: expected a number from 0.000000 to 1.000000"},
                 Case{R"({"formats":{"banner":{"failure":"timeout"}}})",
                      "ads.json: formats.banner.failure: expected \"no_fill\" or \"network_error\""},
                 Case{R"({"consentRequired":"yes"})", "ads.json: consentRequired: expected true or false"}}) {
    AdConfig cfg;
    std::string error;
    EXPECT_FALSE(cfg.Parse(c.json, "ads.json", &error)) << c.json;
    EXPECT_EQ(error, c.error);
  }
  AdConfig cfg;
  ASSERT_TRUE(cfg.Parse(R"({"formats":{"interstitial":{"fill":0.25,"failure":"network_error"}},"closeDelay":2})",
                        "ads.json", nullptr));
  EXPECT_EQ(cfg.Of(AdFormat::Interstitial).fill, 0.25);
  EXPECT_EQ(cfg.Of(AdFormat::Interstitial).failure, AdErrorCode::NoNetwork);
  EXPECT_EQ(cfg.Of(AdFormat::Rewarded).fill, 1.0) << "untouched formats keep full fill";
  EXPECT_FLOAT_EQ(cfg.Of(AdFormat::Rewarded).latency, 0.3f);
  EXPECT_FLOAT_EQ(cfg.closeDelay, 2.0f);

  setenv("MR_OFFLINE", "1", 1);
  cfg.ApplyEnvironment();
  // Unset straight after use, so later tests in the same process do not run offline.
  unsetenv("MR_OFFLINE");
  // Offline overrides the file: even the interstitial's 0.25 from the JSON becomes 0.
  for (const auto& f : cfg.formats) EXPECT_EQ(f.fill, 0.0);
  EXPECT_TRUE(cfg.offline);
}

TEST_F(LocalAdsTest, LoadsAnswerAfterTheirLatencyWithTheConfiguredFailure) {
  AdConfig cfg;
  cfg.Of(AdFormat::Rewarded).fill = 0;
  cfg.Of(AdFormat::Rewarded).failure = AdErrorCode::NoNetwork;
  Make(cfg);
  InitMediation();
  int loaded = 0;
  std::vector<AdError> failed;
  subs += ads->mediation.interstitial.loaded.Subscribe([&](const std::string&, const AdInfo&) { ++loaded; });
  subs += ads->mediation.rewarded.loadFailed.Subscribe([&](const std::string&, const AdError& e) { failed.push_back(e); });
  ads->mediation.LoadInterstitial("i");
  ads->mediation.LoadRewardedAd("r");
  // Still inside the default latency of 0.3 s. The next 0.1 s makes 0.35 s, so both the success
  // and the failure must arrive in between.
  Run(0.25f);
  EXPECT_EQ(loaded, 0);
  EXPECT_FALSE(ads->mediation.IsInterstitialReady("i"));
  Run(0.1f);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ads->mediation.IsInterstitialReady("i"));
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_EQ(failed[0].code, AdErrorCode::NoNetwork);
  EXPECT_EQ(failed[0].CodeName(), "NoNetwork");
  EXPECT_FALSE(ads->mediation.IsRewardedAdReady("r"));
}

TEST_F(LocalAdsTest, RewardedAdPaysOnlyWhenWatchedToItsEnd) {
  struct Case {
    AdWatchMode mode;
    float seconds;  // real time run after the show
    Outcome expected;
  };
  // The two Watch rows straddle the 5 s length of a rewarded ad: at 4.9 s it is still up and
  // unpaid, at 5.2 s it has paid and closed.
  for (Case c : {Case{AdWatchMode::Instant, 0.1f, {1, 1, 1, 0}}, Case{AdWatchMode::Watch, 4.9f, {1, 0, 0, 0}},
                 Case{AdWatchMode::Watch, 5.2f, {1, 1, 1, 0}}, Case{AdWatchMode::Close, 0.5f, {1, 0, 1, 0}},
                 Case{AdWatchMode::Fail, 0.5f, {0, 0, 0, 1}}}) {
    AdConfig cfg;
    cfg.watchMode = c.mode;
    Make(cfg);
    InitMediation();
    ads->mediation.LoadRewardedAd("r");
    Run(0.5f);
    Outcome& o = Watch(ads->mediation.rewarded);
    ads->mediation.ShowRewardedAd("r");
    Run(c.seconds);
    EXPECT_EQ(o.displayed, c.expected.displayed) << int(c.mode) << " " << c.seconds;
    EXPECT_EQ(o.rewards, c.expected.rewards) << int(c.mode) << " " << c.seconds;
    EXPECT_EQ(o.hidden, c.expected.hidden) << int(c.mode) << " " << c.seconds;
    EXPECT_EQ(o.displayFailed, c.expected.displayFailed) << int(c.mode) << " " << c.seconds;
    // The subscriptions are dropped while the events they belong to still exist; the next case
    // then starts with new services.
    subs.Clear();
    ads.reset();
  }
}

TEST_F(LocalAdsTest, TheGameStandsStillWhileAFullScreenAdIsUpAndThePlayerClosesIt) {
  AdConfig cfg;  // interactive
  Make(cfg);
  InitMediation();
  engine::World world;
  auto& mixer = world.Emplace<engine::audio::Mixer>();
  ads->network.Attach(world);
  // A scale other than 1 tells restoring the game's own value from merely resetting to normal
  // speed.
  engine::Time::Of(world).SetTimeScale(1.2f);
  ads->mediation.LoadInterstitial("i");
  ads->mediation.LoadRewardedAd("r");
  Run(0.5f);
  Outcome& inter = Watch(ads->mediation.interstitial);
  ads->mediation.ShowInterstitial("i");
  ASSERT_TRUE(presenter.full.has_value());
  EXPECT_EQ(engine::Time::Of(world).TimeScale(), 0.0f);
  EXPECT_TRUE(mixer.Paused());
  EXPECT_FALSE(ads->mediation.IsRewardedAdReady("r")) << "one full-screen ad at a time";
  Run(2.0f);
  EXPECT_FALSE(presenter.last.closable);
  presenter.full->onClose();
  EXPECT_TRUE(presenter.full.has_value()) << "the close button comes after its delay";
  // 3.1 s since the show, against 2 s at the refused press. The ad's timers go on although the
  // world's time scale is 0, because Run ticks the network directly.
  Run(1.1f);
  EXPECT_TRUE(presenter.last.closable);
  presenter.full->onClose();
  EXPECT_FALSE(presenter.full.has_value());
  EXPECT_EQ(inter.hidden, 1);
  EXPECT_FLOAT_EQ(engine::Time::Of(world).TimeScale(), 1.2f) << "the game's own scale comes back";
  EXPECT_FALSE(mixer.Paused());

  Outcome& rew = Watch(ads->mediation.rewarded);
  ads->mediation.ShowRewardedAd("r");
  Run(2.0f);
  EXPECT_NEAR(presenter.last.secondsLeft, 3.0f, 0.05f);
  // Unlike the interstitial, which refused its button at this same 2 s, a rewarded ad can be
  // closed before its end, at the cost of the reward.
  presenter.full->onClose();  // early: the failure path
  EXPECT_EQ(rew.hidden, 1);
  EXPECT_EQ(rew.rewards, 0);
  // The world is local to this test while the services live in the fixture, so they must let go of
  // it before it is destroyed.
  ads->network.Detach();
}

TEST_F(LocalAdsTest, NoServiceInitialisesBeforeConsentIsGiven) {
  AdConfig cfg;
  cfg.consentRequired = true;
  Make(cfg);
  bool secondReady = false;
  // Both networks are asked to start before any consent. The requests are held, not refused: they
  // complete after the choice without a second call.
  ads->mediation.InitializeSdk();
  ads->second.Initialize([&] { secondReady = true; });
  bool updated = false;
  ads->consent.RequestConsentInfoUpdate({}, [&](const AdError* e) {
    EXPECT_EQ(e, nullptr);
    updated = true;
  });
  Run(0.5f);
  ASSERT_TRUE(updated);
  EXPECT_EQ(ads->consent.Status(), ConsentStatus::Required);
  bool dismissed = false;
  ads->consent.LoadAndShowConsentFormIfRequired([&](const AdError*) { dismissed = true; });
  // Three times the second that InitMediation allows, so it is the open form and not a start-up
  // delay that holds the networks back.
  Run(3.0f);
  EXPECT_FALSE(ads->mediation.IsInitialized());
  EXPECT_FALSE(secondReady);
  ASSERT_TRUE(presenter.consentChoice);
  presenter.consentChoice(false);
  EXPECT_TRUE(dismissed);
  Run(0.5f);
  EXPECT_TRUE(ads->mediation.IsInitialized()) << "a decision either way lets ads start";
  EXPECT_TRUE(secondReady);
  EXPECT_FALSE(ads->consent.PersonalisedAds());
}

TEST_F(LocalAdsTest, SecondNetworkBannerShowsUnlessHiddenAndAppOpenAdIsUsedOnce) {
  Make(AdConfig{});
  ads->consent.RequestConsentInfoUpdate({}, nullptr);
  ads->second.Initialize(nullptr);
  Run(0.5f);
  auto view = ads->second.CreateBannerView("b");
  int paid = 0;
  subs += view->onPaid.Subscribe([&](const ISecondNetworkSdk::AdValue& v) {
    EXPECT_GT(v.valueMicros, 0);
    ++paid;
  });
  view->LoadAd({{"collapsible", "bottom"}});
  Run(0.4f);
  EXPECT_TRUE(view->Visible());
  EXPECT_EQ(paid, 1);
  EXPECT_TRUE(presenter.bannerExpanded) << "a collapsible request opens expanded";
  Run(2.7f);  // it loaded 0.1 s ago
  EXPECT_TRUE(presenter.bannerExpanded);
  // 0.1 + 2.7 + 0.3 makes 3.1 s since the load, just past the 3 s fold; the check before it stood
  // at 2.8 s.
  Run(0.3f);
  EXPECT_FALSE(presenter.bannerExpanded) << "folded by itself after 3 s, though nobody pressed the arrow";
  EXPECT_TRUE(view->Visible());
  view->Hide();
  view->LoadAd({});
  Run(0.4f);
  EXPECT_FALSE(view->Visible()) << "a hidden view stays hidden after a reload";

  std::shared_ptr<ISecondNetworkSdk::FullScreenAd> ad;
  ads->second.LoadAppOpenAd("a", [&](std::shared_ptr<ISecondNetworkSdk::FullScreenAd> a, const AdError* e) {
    EXPECT_EQ(e, nullptr);
    ad = a;
  });
  Run(0.4f);
  ASSERT_TRUE(ad && ad->CanShowAd());
  ad->Show();
  // Showing uses the ad up at once, with no tick in between.
  EXPECT_FALSE(ad->CanShowAd());
  EXPECT_TRUE(ads->network.FullScreenUp());
}
