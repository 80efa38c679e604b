// The daily and weekly rewards in the real main scene: the shared 24-hour clock and day counter, the
// cards, the hero calendar and a full board.
#include <gtest/gtest.h>

#include <limits>

#include "engine/ui/Text.h"
#include "game/core/ArrayUtility.h"
#include "game/core/GameConfigs.h"
#include "game/rewards/DailyRewardUIHandler.h"
#include "game/rewards/RewardDaily.h"
#include "game/rewards/RewardWeek.h"
#include "game/rewards/RewardWeekUIHandler.h"
#include "game/rewards/SpinUIHandler.h"
#include "tests/game/rewards/RewardsScene.h"

namespace {

using namespace rewardtest;

// The scene stores its screens as base pointers, so these three helpers downcast without a check.
// They work once Open has built the scene, and the references die with it.
DailyRewardUIHandler& Daily(RewardsScene& r) { return *static_cast<DailyRewardUIHandler*>(r.Router().dailyRewardUIHandler); }
RewardWeekUIHandler& Week(RewardsScene& r) { return *static_cast<RewardWeekUIHandler*>(r.Start().rewardWeekUIHandler); }
SpinUIHandler& Spin(RewardsScene& r) { return *static_cast<SpinUIHandler*>(r.Router().spinUIHandler); }

// Each 24-hour rule, 86,399 s after the last claim and 86,400 s after it.
enum class Rule { Daily, Weekly, Spin };
// One row of the table: which rule is tried, how many seconds the clock stands after T0, and
// whether a claim should be open at that moment.
struct BoundaryCase {
  Rule rule;
  int64_t after;
  bool claims;
};

class Boundary : public ::testing::TestWithParam<BoundaryCase> {};

// The weekly time and the spin time both start at T0, so one clock offset tests whichever rule the
// case names. lastDay counts from zero: 2 means three days are claimed and index 3, the fourth
// day, comes next.
TEST_P(Boundary, AClaimOpensAtExactly24Hours) {
  const BoundaryCase& c = GetParam();
  RewardsScene r;
  Profile p;
  p.lastRewardWeekTime = p.lastSpinTime = T0();
  p.lastDay = 2;
  r.Open(p, Plus(T0(), c.after));
  const double money = r.Gm().PlayerMoney();
  switch (c.rule) {
    case Rule::Daily:
      r.Press("DailyRewardBtn");
      r.Step(0.5);
      EXPECT_EQ(Daily(r).canClaim, c.claims);
      EXPECT_EQ(Daily(r).claimBtn->LocalScale().x, c.claims ? 1.0f : 0.0f) << "the buttons hide";
      r.Press("DailyCard0");
      // In the closed case the button is scaled to 0, so the handler is called directly. That
      // shows the refusal sits in ClaimBtn itself and not just in the hidden button.
      Daily(r).ClaimBtn();
      EXPECT_EQ(r.Gm().PlayerMoney(), money + (c.claims ? 2000 : 0));
      break;
    case Rule::Weekly:
      r.Press("RewardWeekBtn");
      r.Step(4);
      EXPECT_EQ(Week(r).canClaim, c.claims);
      EXPECT_EQ(Week(r).rewardWeeks[3]->checkPoitn->ActiveSelf(), c.claims) << "day 4 highlighted";
      EXPECT_EQ(Week(r).claimBgGray->ActiveSelf(), !c.claims);
      EXPECT_EQ(Week(r).claimx2Gray->ActiveSelf(), !c.claims);
      r.Press("WeekClaimBtn");
      // The default profile has one hero on the board, so a paid day gives 1 + 1 = 2 and a refused
      // one leaves 1.
      EXPECT_EQ(r.Heroes(), c.claims ? 2 : 1);
      break;
    case Rule::Spin:
      r.Router().SpinUIOpen();
      r.Step(0.5);
      EXPECT_EQ(Spin(r).canSpin, c.claims);
      EXPECT_EQ(Spin(r).ads->ActiveSelf(), !c.claims) << "the ad badge";
      // With an ad ready, a spin that is not free could still start as a paid one. Taking the ad
      // away leaves the 24-hour rule as the sole way to turn the wheel.
      r.ads.ready = false;
      r.Press("SpinWheelBtn");
      EXPECT_EQ(Spin(r).spinning, c.claims);
      break;
  }
  // Daily and weekly claims share lastDay and lastRewardWeekTime, so one check serves both: an
  // open claim moves 2 to 3 and stores the claim's own time, a refused one changes neither. A spin
  // keeps its time in lastSpinTime.
  if (c.rule != Rule::Spin) {
    EXPECT_EQ(r.Saved().lastDay, c.claims ? 3 : 2);
    EXPECT_EQ(r.Saved().lastRewardWeekTime, c.claims ? Plus(T0(), c.after) : T0()) << "in the file at once";
  }
}

// Each rule gets the last closed second and the first open one: 24 x 3600 = 86,400, so 86,399 must
// refuse and 86,400 must pay. This pins the comparison as "at least", not "more than".
INSTANTIATE_TEST_SUITE_P(Rewards, Boundary,
                         ::testing::Values(BoundaryCase{Rule::Daily, 86399, false}, BoundaryCase{Rule::Daily, 86400, true},
                                           BoundaryCase{Rule::Weekly, 86399, false}, BoundaryCase{Rule::Weekly, 86400, true},
                                           BoundaryCase{Rule::Spin, 86399, false}, BoundaryCase{Rule::Spin, 86400, true}));

TEST(DailyReward, ClaimingAllForAnAdGivesEveryCardAndCountsOneDay) {
  RewardsScene r;
  r.Open({}, T0());
  // The starting skill counts are read from the running game, so the later checks test the gain of
  // one and do not depend on what a new profile holds.
  const int meteors = r.Gm().NumMeteoriteSkill(), balls = r.Gm().NumElectricBallSkill();
  r.Press("DailyRewardBtn");
  r.Step(0.5);
  r.Press("DailyClaimAllBtn");
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnGiveRewardWeek"});
  EXPECT_EQ(r.Gm().PlayerMoney(), 1000 + 2000);
  EXPECT_EQ(r.Heroes(), 2);
  EXPECT_EQ(r.Gm().NumMeteoriteSkill(), meteors + 1);
  EXPECT_EQ(r.Gm().NumElectricBallSkill(), balls + 1);
  r.Step(0.05);  // the hero's layout is saved as it takes its cell, at the end of the frame
  const UserData saved = r.Saved();
  // The day goes from -1 (nothing claimed) to 0. Coins, a hero and two skills came from one claim,
  // so the counter moves by one and not once per card.
  EXPECT_EQ(saved.lastDay, 0);
  EXPECT_EQ(saved.playerMoney, 3000);
  EXPECT_EQ(saved.chessNames->size(), 2u);
  r.Step(1);
  EXPECT_FALSE(Daily(r).IsOpen());
}

TEST(DailyReward, NoCardChosenOrNoAdWatchedLeavesThePanelOpenAndTheDayUnclaimed) {
  RewardsScene r;
  r.Open({}, T0());
  r.Press("DailyRewardBtn");
  r.Step(0.5);
  r.Press("DailyClaimBtn");
  EXPECT_EQ(r.Router().logTxt->GetText(), GameConfigs::WARNING_SELECT_REWARD);
  // Two different failures follow: first an ad that is shown but not watched to the end, then no
  // ad ready at all. Neither may pay or use up the day.
  r.ads.watchToEnd = false;
  r.Press("DailyClaimAllBtn");
  r.ads.ready = false;
  r.Press("DailyClaimAllBtn");
  // A successful claim closes the panel within a second, so the check waits that long before it
  // trusts that the panel stayed open.
  r.Step(1);
  EXPECT_TRUE(Daily(r).IsOpen());
  EXPECT_EQ(r.Gm().PlayerMoney(), 1000);
  EXPECT_EQ(r.Gm().LastDay(), -1);
}

TEST(DailyReward, AHeroCardWaitsForRoomOnAFullBoard) {
  RewardsScene r;
  Profile p;
  // The default hero stands on (2, 2), so the list is emptied before the loops fill the 5 x 3
  // board. Otherwise that cell would be listed twice.
  p.heroes.clear();
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y) p.heroes.emplace_back("Hero_M_Lv1", x, y);
  r.Open(p, T0());
  r.Press("DailyRewardBtn");
  r.Step(0.5);
  r.Press("DailyCard1");
  r.Step(0.1);
  EXPECT_TRUE(Daily(r).rewardDailies[1]->focus->ActiveSelf()) << "a tapped card shows it is chosen";
  EXPECT_FALSE(Daily(r).rewardDailies[0]->focus->ActiveSelf());
  r.Press("DailyClaimBtn");
  EXPECT_EQ(r.Gm().LastDay(), -1) << "the hero would have been lost";
  EXPECT_TRUE(Daily(r).IsOpen());
  // The day was not used up by the refused hero, so another card can still be taken. This one
  // needs no cell and is paid on the same full board.
  r.Press("DailyCard2");
  r.Press("DailyClaimBtn");
  EXPECT_EQ(r.Gm().LastDay(), 0);
}

TEST(DailyAndWeekly, ADailyClaimMovesTheWeeklyDayOnAndStartsItsWait) {
  RewardsScene r;
  r.Open({}, T0());
  r.Press("DailyRewardBtn");
  r.Step(0.5);
  r.Press("DailyCard0");
  r.Press("DailyClaimBtn");
  r.Step(1);
  // The pointer is tested before it is used, so a missing dot fails the expectation instead of
  // crashing the test.
  EXPECT_TRUE(r.Start().rewardWeekPing && !r.Start().rewardWeekPing->ActiveSelf()) << "no notice dot";
  r.Press("RewardWeekBtn");
  r.Step(4);
  EXPECT_FALSE(Week(r).canClaim);
  EXPECT_TRUE(Week(r).rewardWeeks[0]->clear->ActiveSelf()) << "day 1 counts as claimed";
  EXPECT_FALSE(Week(r).rewardWeeks[1]->clear->ActiveSelf());
  // The daily claim has just started the shared wait, so this press must give nothing and the hero
  // count stays at 1.
  r.Press("WeekClaimBtn");
  EXPECT_EQ(r.Heroes(), 1);
  // A day later the weekly pays day 2.
  r.clock->Advance(86400);
  // The weekly panel has stayed open since the earlier press. The step gives it time to notice the
  // moved clock, so this also tests that canClaim refreshes without reopening the panel.
  r.Step(1.5);
  EXPECT_TRUE(Week(r).canClaim);
  EXPECT_TRUE(Week(r).rewardWeeks[1]->checkPoitn->ActiveSelf());
  r.Press("WeekClaimBtn");
  EXPECT_EQ(r.Gm().LastDay(), 1);
  EXPECT_TRUE(Week(r).rewardWeeks[1]->clear->ActiveSelf());
  r.Step(0.05);
  const UserData saved = r.Saved();
  EXPECT_TRUE(ArrayUtility::IsContain(saved.chessNames, "Hero_R_Lv2"));
}

TEST(WeeklyReward, AFullBoardRefusesTheClaimAndOneEmptyCellRefusesOnlyTheDouble) {
  RewardsScene r;
  Profile p;
  p.heroes.clear();
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 3; ++y)
      if (x + y > 0) p.heroes.emplace_back("Hero_M_Lv1", x, y);
  // The loops skip (0, 0) and this line adds it, giving 14 + 1 = 15 heroes and no free cell. It is
  // the cell emptied later in the test.
  p.heroes.emplace_back("Hero_M_Lv1", 0, 0);
  r.Open(p, T0());
  r.Press("RewardWeekBtn");
  r.Step(4);
  ASSERT_TRUE(Week(r).canClaim) << "a new profile may claim at once";
  r.Press("WeekClaimBtn");
  EXPECT_TRUE(Week(r).canClaim) << "full board: the day stays claimable";
  EXPECT_EQ(r.Gm().LastDay(), -1);
  // One cell free.
  engine::GameObject* unit = MatchManager::Instance(*r.s.h.world)->GetChess(0, 0);
  // The unit is looked up first, then its cell is released on the board, then the object is
  // destroyed. The board's record and the world's object are separate, and the claim needs the
  // cell to count as free.
  MatchManager::Instance(*r.s.h.world)->SetPosEmty(0, 0);
  r.s.h.world->Destroy(unit);
  r.Step(0.1);
  r.Press("WeekClaimX2Btn");
  // The room check has to come before the ad: a player must not watch one and then be refused. An
  // empty placement list shows that no ad was started.
  EXPECT_TRUE(r.ads.placements.empty()) << "two need two cells";
  EXPECT_EQ(r.Gm().LastDay(), -1);
  r.Press("WeekClaimBtn");
  EXPECT_EQ(r.Gm().LastDay(), 0);
  // 14 heroes were left after the removal, and the single claim fills the free cell again: 14 + 1
  // = 15.
  EXPECT_EQ(r.Heroes(), 15);
}

TEST(WeeklyReward, TwoHeroesForAnAdAndANewWeekAfterTheSeventhDay) {
  RewardsScene r;
  Profile p;
  p.lastDay = 6;  // the whole week claimed
  r.Open(p, T0());
  r.Press("RewardWeekBtn");
  r.Step(4);
  // The next day is 6 + 1 = 7, which wraps to index 0 of the seven cards. The old week's marks
  // must go too, or the new week would look claimed already.
  EXPECT_TRUE(Week(r).rewardWeeks[0]->checkPoitn->ActiveSelf()) << "day 1 of a new week";
  EXPECT_FALSE(Week(r).rewardWeeks[6]->clear->ActiveSelf());
  r.Press("WeekClaimX2Btn");
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnGiveRewardWeek"});
  EXPECT_EQ(r.Heroes(), 3);
  // The stored counter runs on to 7 and does not return to 0; the panel derives the card from it.
  // Two heroes still count as one day.
  EXPECT_EQ(r.Saved().lastDay, 7);
  EXPECT_TRUE(Week(r).rewardWeeks[0]->clear->ActiveSelf());
}

// A day count no play can reach (a damaged or crafted profile) starts as in a new profile: the weekly
// panel opens on day 1 and a claim counts on from there, instead of indexing outside the week or wrapping.
TEST(WeeklyReward, ADayCountOutOfRangeStartsAsInANewProfile) {
  for (const int lastDay : {-5, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(lastDay);
    // A fresh scene for each value, so a claim made in one pass cannot hide a bad day count in the
    // next.
    RewardsScene r;
    Profile p;
    p.lastDay = lastDay;
    r.Open(p, T0());
    // The bad value is already replaced when the scene has opened, before any panel reads it. From
    // -1 the claim below then gives 0.
    EXPECT_EQ(r.Gm().LastDay(), -1);
    r.Press("RewardWeekBtn");
    r.Step(4);
    ASSERT_TRUE(Week(r).canClaim);
    EXPECT_TRUE(Week(r).rewardWeeks[0]->checkPoitn->ActiveSelf()) << "day 1";
    r.Press("WeekClaimBtn");
    EXPECT_EQ(r.Saved().lastDay, 0);
  }
}

// The clock's round trip: claimed and spun at T0, started with the clock a day back, then at T0 + 5 s
// nothing is free again, and the wait ends 24 hours after T0 as always.
TEST(RewardClock, SettingTheClockBackAndForthNeverOpensAClaim) {
  RewardsScene r;
  Profile p;
  p.lastRewardWeekTime = p.lastSpinTime = T0();
  r.Open(p, Plus(T0(), -86400));
  // Opens the three panels in turn and closes each before the next, expecting a locked claim in
  // all of them and unchanged times in the file.
  auto nothingFree = [&r](const char* when) {
    r.Press("DailyRewardBtn");
    r.Step(0.5);
    EXPECT_FALSE(Daily(r).canClaim) << when;
    r.Press("DailyCloseBtn");
    r.Step(1);
    r.Press("RewardWeekBtn");
    r.Step(4);
    EXPECT_FALSE(Week(r).canClaim) << when;
    r.Press("WeekCloseBtn");
    r.Step(1);
    r.Router().SpinUIOpen();
    r.Step(0.5);
    EXPECT_FALSE(Spin(r).canSpin) << when;
    r.Router().SpinUIClose();
    r.Step(1);
    // Pulling the stored time back to the earlier clock would open a cheat: with T0 - 86,400
    // stored, T0 + 5 s would count as 86,405 s of waiting and pay again.
    EXPECT_EQ(r.Saved().lastRewardWeekTime, T0()) << when << ": the stored times stay";
    EXPECT_EQ(r.Saved().lastSpinTime, T0()) << when;
  };
  nothingFree("a day back");
  r.clock->Set(Plus(T0(), 5));
  r.Step(1.5);
  nothingFree("at T0 + 5 s");
  r.clock->Set(Plus(T0(), 86400));
  r.Step(1.5);
  r.Press("RewardWeekBtn");
  r.Step(4);
  EXPECT_TRUE(Week(r).canClaim) << "24 hours after T0";
}

// A stored time more than 30 days ahead is damage: it comes back to now and locks for a day at most.
TEST(RewardClock, AStoredTimeFarAheadLocksForADayAtMost) {
  RewardsScene r;
  Profile p;
  // 40 days lies beyond the 30-day limit, so this takes the correction path. A time one day ahead,
  // as in the test above, is kept as it is.
  p.lastRewardWeekTime = p.lastSpinTime = Plus(T0(), 40 * 86400);
  r.Open(p, T0());
  r.Press("DailyRewardBtn");
  r.Step(0.5);
  EXPECT_FALSE(Daily(r).canClaim);
  EXPECT_EQ(r.Saved().lastRewardWeekTime, T0()) << "brought back to now";
  r.clock->Advance(86399);
  // Stepping the scene does not move the reward clock, so it still reads 86,399 s after the
  // correction here. The Advance(1) below is what crosses the line.
  r.Step(1.5);
  EXPECT_FALSE(Daily(r).canClaim);
  r.clock->Advance(1);
  r.Step(1.5);
  EXPECT_TRUE(Daily(r).canClaim) << "24 hours from the correction, not 40 days";
  r.Router().SpinUIOpen();
  r.Step(1.5);
  // The spin time is corrected separately from the claim time. Left 40 days ahead, it would still
  // lock the wheel here.
  EXPECT_TRUE(Spin(r).canSpin);
}

}  // namespace
