/*
 * Drives the analytics manager in a test world and reads back the events it logged, then checks
 * the remote banner switch, the command-line summary of event logs and the seam through which the
 * game reports events. The manager sends nothing until its dependency check has answered, which
 * takes a step of the world, so a test creates the manager, steps, and then reports. Events are
 * compared in the order sent. The remote switch is tested against a running local server as well
 * as an address where nothing answers.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Preferences.h"
#include "game/core/GameServices.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ManagedAnalytics.h"
#include "game/services/StudioTools.h"
#include "tests/game/services/StudioWorld.h"

using namespace studiotest;
using nlohmann::json;

namespace {

// The manager belongs to the world of w, so the pointer is good only while w lives. Instance finds
// it at once, but it is not initialised before the world has stepped.
AnalyticsManager* MakeManager(StudioWorld& w) {
  return w.world->CreateObject("AnalyticsManager")->AddComponent<AnalyticsManager>();
}

// One row of the expected log; rows are matched with sent events by position, so the order of the
// calls matters.
struct Expected {
  std::string stream, name;
  json parameters;
};

}  // namespace

TEST(AnalyticsManager, SendsTheCatalogueWithItsParametersAndDropsWhatComesBeforeInitialisation) {
  StudioWorld w(DeadLoopbackUrl());
  AnalyticsManager* am = MakeManager(w);
  ASSERT_EQ(AnalyticsManager::Instance(*w.world), am);
  am->OnAdsInterShow();  // the dependency check has not answered yet
  am->ReportLevelReached(3);
  EXPECT_FALSE(am->isInitialized);
  w.Step();
  ASSERT_TRUE(am->isInitialized);
  // Level 3 is flagged although its event was lost. As with the repeated level 2 below, a set flag
  // stops the report from being sent again.
  EXPECT_EQ(engine::Preferences::Of(*w.world).GetInt("Success_Lv_3", 0), 1) << "the level flag is set even when the event drops";

  am->OnAdsInterShow();
  am->OnAdsInterFail("NoInternet AppLovin timed out");
  am->OnAdsInterLoadedFail("NoInternet No fill");
  am->OnAdsRewardShow("x2_claim");
  am->OnAdsRewardFail("ReachableInternet AppLovin x2_claim", "ReachableInternet display failed -23");
  am->OnAdsRewardLoadedFail("ReachableInternet No fill");
  am->OnLevelStartEvent("1.5K");
  // Reaching level n reports level n - 1 as done, padded to three digits, so level 1 sends
  // nothing. Level 2 gives level_done_001 and af_level_achieved_2, level 12 gives level_done_011,
  // and level 101 gives level_done_100.
  am->ReportLevelReached(1);
  am->ReportLevelReached(2);
  am->ReportLevelReached(2);  // replayed: its flag is set
  am->ReportLevelReached(12);
  am->ReportLevelReached(101);
  am->SendAttributionEvent("af_rewarded_ad_completed");

  std::vector<Expected> expected = {
      {"analytics", "ad_inter_show", {{"placement", ""}}},
      {"analytics", "ad_inter_fail", {{"errormsg", "NoInternet AppLovin timed out"}}},
      {"analytics", "ads_inter_loaded_fail", {{"errormsg", "NoInternet No fill"}}},
      {"analytics", "ads_reward_show", {{"placement", "x2_claim"}}},
      {"analytics", "ads_reward_fail",
       {{"placement", "ReachableInternet AppLovin x2_claim"}, {"errormsg", "ReachableInternet display failed -23"}}},
      {"analytics", "ads_reward_loaded_fail", {{"errormsg", "ReachableInternet No fill"}}},
      {"analytics", "level_start", {{"current_gold", "1.5K"}}},
      {"analytics", "level_done_001", {{"Done", "1"}}},
      {"attribution", "af_level_achieved_2", json::object()},
      {"analytics", "level_done_011", {{"Done", "11"}}},
      {"attribution", "af_level_achieved_12", json::object()},
      {"analytics", "level_done_100", {{"Done", "100"}}},
      {"attribution", "af_level_achieved_101", json::object()},
      {"attribution", "af_rewarded_ad_completed", json::object()},
  };
  auto events = w.Events();
  // Asserted first because the loop indexes both lists. The equal size also shows that the two
  // calls made before initialisation and the repeated level 2 left no event.
  ASSERT_EQ(events.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].stream, expected[i].stream) << i;
    EXPECT_EQ(events[i].name, expected[i].name) << i;
    EXPECT_EQ(events[i].parameters, expected[i].parameters) << expected[i].name;
  }
  EXPECT_EQ(w.LogLines("level_done_011"), 1);

  // Builds the revenue parameters and returns them to the caller. The amount is the fifth of seven
  // and must be held as a double, since std::get throws for another type.
  auto revenue = am->SendNormalAdsImpression({"AppLovin", "unit-1", "INTER", 0.0125, "VN", "USD"});
  ASSERT_EQ(revenue.size(), 7u);
  EXPECT_EQ(std::get<double>(revenue[4].value), 0.0125);
  EXPECT_EQ(w.Events().size(), expected.size()) << "revenue sets are assembled, not sent";
}

TEST(AnalyticsManager, AFailedDependencyCheckKeepsAnalyticsOffAndRemoteDataNeverReady) {
  StudioWorld w(DeadLoopbackUrl());
  // Has to come before the first step, as that is when the manager gets its answer. The banner
  // switch still reads true, its default, though remote data never becomes ready.
  w.phone->Analytics().SetDependencyStatus(engine::services::DependencyStatus::UnavailableMissing);
  AnalyticsManager* am = MakeManager(w);
  w.Step(30);
  am->OnAdsRewardShow("spin");
  EXPECT_FALSE(am->isInitialized);
  EXPECT_FALSE(am->isRemoteDataReady);
  EXPECT_TRUE(am->IsBannerUseCollape());
  EXPECT_TRUE(w.Events().empty());
  EXPECT_EQ(w.LogLines("UnavailableMissing"), 1);
}

TEST(AnalyticsManager, RemoteSwitchComesFromTheStudioServerAndFallsBackToItsDefault) {
  RunningStudio off(R"({"apps": [], "remote_keys": {"collape_on_off": false}})");
  RunningStudio empty(R"({"apps": []})");
  struct Case {
    std::string baseUrl;
    // Only a server that sends the key as false turns the switch off. A server without the key, an
    // address nobody answers and an empty address all leave the default, true.
    bool expected;
  } cases[] = {{off.BaseUrl(), false}, {empty.BaseUrl(), true}, {DeadLoopbackUrl(), true}, {"", true}};
  for (const Case& c : cases) {
    StudioWorld w(c.baseUrl);
    AnalyticsManager* am = MakeManager(w);
    int fetched = 0;
    auto sub = am->onRemoteFetch.Subscribe([&] { ++fetched; });
    // The answer arrives after an unknown number of frames, so the world is stepped until the flag
    // is set. Listeners must hear exactly one fetch in all four cases, including those where no
    // server replied.
    ASSERT_TRUE(w.StepUntil([&] { return am->isRemoteDataReady; })) << c.baseUrl;
    w.Step(2);  // activation ends a frame later
    EXPECT_EQ(fetched, 1);
    EXPECT_EQ(am->IsBannerUseCollape(), c.expected) << c.baseUrl;
    if (c.baseUrl.empty()) {
      EXPECT_LE(w.world->FramesRun(), 5) << "with no server the answer needs no network";
    }
  }
}

TEST(AnalyticsSummary, CountsEventsAndTheFunnelOfLevelsReachedAcrossPlayers) {
  // The process id in the name keeps test runs going on at the same time out of each other's
  // files.
  auto dir = std::filesystem::temp_directory_path() / ("mr_summary_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Writes one JSON object per line, as the summary reads them. With torn set, the file ends in
  // the middle of an object, like a log whose writer was cut off.
  auto write = [&](const char* name, const std::vector<std::string>& events, bool torn) {
    std::ofstream out(dir / name);
    for (const auto& e : events)
      out << json{{"time", "t"}, {"stream", "analytics"}, {"name", e}, {"parameters", json::object()}}.dump() << "\n";
    if (torn) out << R"({"time":"t","stre)";
  };
  write("a.jsonl", {"level_done_001", "level_done_002", "level_done_003", "ads_reward_show"}, true);
  write("b.jsonl", {"level_done_001", "ads_reward_show", "ads_reward_show"}, false);
  std::ostringstream out, err;
  ASSERT_EQ(RunAnalyticsTool({"analytics", "summary", (dir / "a.jsonl").string(), (dir / "b.jsonl").string()}, out, err),
            0)
      << err.str();
  std::string text = out.str();
  // Each file counts as one player: 4 + 3 whole events, with the torn line counted apart. Both
  // players finished level 1, so 2 of 2 reached level 2 (100%); only the first finished level 3,
  // so 1 of 2 reached level 4 (50%), and nobody reached level 5.
  EXPECT_NE(text.find("7 events from 2 players (1 torn or unreadable lines skipped)"), std::string::npos) << text;
  EXPECT_NE(text.find("ads_reward_show                        3"), std::string::npos) << text;
  EXPECT_NE(text.find("level    2       2  100%"), std::string::npos) << text;
  EXPECT_NE(text.find("level    4       1   50%"), std::string::npos) << text;
  EXPECT_EQ(text.find("level    5"), std::string::npos) << text;
  // The exit code tells the failures apart: 1 for a log that cannot be read, 2 for a command
  // without its arguments.
  EXPECT_EQ(RunAnalyticsTool({"analytics", "summary", (dir / "missing").string()}, out, err), 1);
  EXPECT_EQ(RunAnalyticsTool({"analytics"}, out, err), 2);
  std::filesystem::remove_all(dir);
}

TEST(ManagedAnalytics, TheWorldsAnalyticsSeamReachesTheEventLog) {
  StudioWorld w(DeadLoopbackUrl());
  // The seam is set up before any manager exists, yet reaches the one made later. The first event
  // is not queued for it: just the two sent after the step arrive.
  Analytics& seam = GameServices::Of(*w.world).Use<ManagedAnalytics>(*w.world);
  seam.LogEvent("level_done_001", "Done", "1");  // no manager yet: nowhere to send
  MakeManager(w);
  w.Step();
  seam.LogEvent("level_done_002", "Done", "2");
  seam.LogAttributionEvent("af_level_achieved_3");
  auto events = w.Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "level_done_002");
  EXPECT_EQ(events[0].parameters, json({{"Done", "2"}}));
  EXPECT_EQ(events[1].stream, "attribution");
}
