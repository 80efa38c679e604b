/*
 * Plays the end of a battle from a written profile to the reload that follows, and checks what is
 * shown, which advertisements are asked for and what money is paid and saved. Tests write a
 * profile, open the world on it, end the battle or open the runner's lose screen, then press
 * buttons by calling their handlers. Time passes only when a test steps the world, so a check
 * straight after a call sees that call's immediate effect. The order matters: the profile must be
 * written before the world is opened. Loops reuse one world by writing and opening again, and
 * reset the advertisement record where they count requests.
 */
#include <gtest/gtest.h>

#include "EndScreensWorld.h"
#include "game/screens/EndGameReward.h"

namespace {

using endtest::EndScreensWorld;

// GoogleTest builds a new fixture for each test, so one test's world does not reach the next; only
// loops inside a test share it.
class EndOfLevel : public ::testing::Test {
 protected:
  // Opens the end of a battle and waits until the result screen offers its claim buttons.
  void EndAndWaitForClaim(bool won) {
    w.EndBattle(won);
    w.Seconds(0.6f);  // the result screen is open and has hidden its buttons
    engine::ui::RectTransform* claim = won ? w.parts.win->claimBtn : w.parts.lose->claimBtn;
    // The button grows in, so a scale near 1 means it is ready to press. An ASSERT here leaves
    // only this helper, and the calling test still runs on.
    ASSERT_TRUE(w.Until([claim] { return claim->LocalScale().x > 0.99f; }, 8));
  }
  // Either screen may ask for the reload, so the same wait serves wins and losses.
  bool ReloadAsked() const { return w.parts.win->Reloading() || w.parts.lose->Reloading(); }

  EndScreensWorld w;
};

TEST_F(EndOfLevel, WinningLevelOneShowsItsRewardProgressAndStarsWithoutAnInterstitial) {
  w.Write(1, 500, 0);
  w.Open();
  w.EndBattle(true);
  // Taken right after the battle ends, as the zero for the banner time below.
  const double end = engine::Time::Of(*w.world).Elapsed();
  // The waits of 0.45 and 0.15 fall on either side of the 0.5 second mark: the screen must still
  // be closed at 0.45 and open at 0.6.
  w.Seconds(0.45f);
  EXPECT_FALSE(w.parts.win->gameObject().ActiveSelf());  // half a second after the end screen
  EXPECT_TRUE(w.ads.banner.empty()) << "the collapsible banner comes back with the result screen";
  w.Seconds(0.15f);
  EXPECT_TRUE(w.parts.win->gameObject().ActiveSelf());
  ASSERT_EQ(w.ads.banner.size(), 1u);
  EXPECT_EQ(w.ads.banner[0].first, "reshow");
  EXPECT_NEAR(w.ads.banner[0].second - end, 0.5, 0.02);
  EXPECT_FALSE(w.parts.lose->gameObject().ActiveSelf());
  w.Seconds(2.5f);
  EXPECT_EQ(w.parts.win->reward, 1000);
  EXPECT_EQ(w.parts.win->levelTxt->GetText(), "1");
  EXPECT_EQ(w.parts.win->percentTxt->GetText(), "20%");
  EXPECT_EQ(w.parts.win->rewardEndGameTxt->GetText(), GameUtility::SimpleMoneyText(1000));
  for (auto* star : w.parts.win->rectTransformsStar) {
    EXPECT_TRUE(star->gameObject().ActiveSelf());
    EXPECT_NEAR(star->LocalScale().x, 1.0f, 1e-4f);
  }
  // The win moves the saved index from 1 to 2, still under the 3 at which interstitials begin.
  EXPECT_TRUE(w.ads.interstitialPlacements.empty());
  EXPECT_EQ(w.interAdsRaised, 0);
}

TEST_F(EndOfLevel, TheEndScreenAsksForAnInterstitialFromLevelIndexThree) {
  w.Write(2, 0, 0);
  w.Open();
  w.EndBattle(true);  // index 3
  // No time is stepped since the battle ended, so the request has to come with the end itself and
  // not with the result screen.
  EXPECT_EQ(w.ads.interstitialPlacements, std::vector<std::string>{""});
  EXPECT_EQ(w.interAdsRaised, 1);
  w.Seconds(1);
  ASSERT_EQ(w.ads.banner.size(), 1u) << "no collapsible banner after an interstitial";
  EXPECT_EQ(w.ads.banner[0].first, "destroy");
}

TEST_F(EndOfLevel, StarsLandOneAfterAnother) {
  w.Write(1, 0, 0);
  w.Open();
  w.EndBattle(true);
  w.Seconds(0.6f);
  // Counts stars that are switched on and have come down to about normal size; one still drawn
  // larger than 1.01 is not counted yet.
  auto landed = [this] {
    int n = 0;
    for (auto* s : w.parts.win->rectTransformsStar) n += s->gameObject().ActiveSelf() && s->LocalScale().x < 1.01f;
    return n;
  };
  ASSERT_TRUE(w.Until([&] { return landed() >= 1; }, 3));
  // The wait stops at the first moment a star has landed, so a count of exactly 1 shows that they
  // do not land together.
  EXPECT_EQ(landed(), 1);
  ASSERT_TRUE(w.Until([&] { return landed() == 3; }, 3));
  w.Seconds(0.25f);  // the last one settles
  for (auto* burst : w.parts.win->particleSystemsStar) EXPECT_TRUE(burst->ActiveSelf());
}

TEST_F(EndOfLevel, PlainClaimPaysOnceAndTheMoneyIsSavedBeforeTheReload) {
  w.Write(1, 500, 0);
  w.Open();
  EndAndWaitForClaim(true);
  w.parts.win->ClaimBtn();
  // Only the first of these three presses may count: 500 + 1000 = 1500, where a second payment
  // would give 2500.
  w.parts.win->ClaimBtn();
  w.parts.win->OnBtnRewardBonusClick();  // after a claim: no advertisement is asked for
  EXPECT_TRUE(w.ads.rewardedPlacements.empty());
  ASSERT_TRUE(w.Until([this] { return ReloadAsked(); }, 6));
  EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 1500);
  EXPECT_DOUBLE_EQ(EndScreensWorld::Saved().playerMoney, 1500);
  EXPECT_EQ(EndScreensWorld::Saved().gameIndex, 2);
  EXPECT_FALSE(w.gm->matchEnd);
}

// The buttons are there from the screen's first frame: a claim then pays the whole reward, once.
TEST_F(EndOfLevel, AClaimInTheFirstFrameOfTheResultScreenPaysItsRewardOnce) {
  for (bool won : {true, false}) {
    SCOPED_TRACE(won);
    w.Write(2, 500, 0);
    w.Open();
    w.EndBattle(won);
    // The two screens are different types, so one side is cast to the shared base to give the
    // conditional a common type.
    ResultScreen* screen = won ? static_cast<ResultScreen*>(w.parts.win) : w.parts.lose;
    ASSERT_TRUE(w.Until([screen] { return screen->gameObject().ActiveSelf(); }, 1));
    screen->ClaimBtn();
    ASSERT_TRUE(w.Until([this] { return ReloadAsked(); }, 6));
    // The first claim has already led to a reload here, so this late press must add nothing.
    screen->ClaimBtn();
    w.Seconds(2);
    // The reward follows the index after the battle: a win on level 2 moves it to 3, a loss leaves
    // it at 2.
    EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 500 + EndGameReward::Reward(won ? 3 : 2));
  }
}

// One outcome of pressing the double claim. The money starts at 0, so paid is both the balance
// expected afterwards and the sign of whether a reload follows.
struct DoubleCase {
  const char* name;
  bool ready;
  bool watched;
  double paid;
};

TEST_F(EndOfLevel, DoubleClaimPaysTwiceOnlyAfterAWatchedAdvertisement) {
  // The plain reward of level 1 is 1000, so doubled it is 2000. The last row has watched set, so
  // only the missing advertisement can hold the payment back.
  const DoubleCase cases[] = {{"watched", true, true, 2000}, {"closed early", true, false, 0}, {"not ready", false, true, 0}};
  for (const DoubleCase& c : cases) {
    SCOPED_TRACE(c.name);
    w.Write(1, 0, 0);
    // The record lives in the shared world, so without this reset the request counts would add up
    // over the cases.
    w.ads = {};
    w.ads.rewardedReady = c.ready;
    w.ads.watchToEnd = c.watched;
    w.Open();
    EndAndWaitForClaim(true);
    w.parts.win->OnBtnRewardBonusClick();
    EXPECT_EQ(w.ads.rewardedPlacements.size(), c.ready ? 1u : 0u);
    if (c.ready) {
      EXPECT_EQ(w.ads.rewardedPlacements[0], "OnGiveRewardEndGame");
    }
    EXPECT_EQ(w.parts.win->wasRewarded, c.paid > 0);
    // Long enough for a wrong payment to show up before the balance is checked.
    w.Seconds(4);
    EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), c.paid);
    EXPECT_EQ(ReloadAsked(), c.paid > 0);  // without a payment the screen stays
    if (c.paid == 0) {
      w.parts.win->ClaimBtn();  // the plain claim is still there
      ASSERT_TRUE(w.Until([this] { return ReloadAsked(); }, 6));
      EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 1000);
    }
  }
}

TEST_F(EndOfLevel, AQuitWhileTheCoinsFlyPaysTheClaimOnce) {
  w.Write(1, 500, 0);
  w.Open();
  EndAndWaitForClaim(true);
  w.parts.win->ClaimBtn();
  EXPECT_DOUBLE_EQ(EndScreensWorld::Saved().playerMoney, 1500);  // a crash from here on loses nothing
  // This wait and the next check pin the balance strictly between 500 and 1500, so the quit comes
  // when part of the reward has been counted.
  ASSERT_TRUE(w.Until([this] { return w.gm->PlayerMoney() > 500; }, 3));
  ASSERT_LT(w.gm->PlayerMoney(), 1500);  // mid-flight
  w.gm->OnApplicationQuit();
  EXPECT_DOUBLE_EQ(EndScreensWorld::Saved().playerMoney, 1500);
  // The next start reads the paid profile and owes nothing more.
  w.Open();
  // Gives any reward still owed time to arrive; a second payment would lift the balance to 2500.
  w.Seconds(3);
  EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 1500);
  EXPECT_DOUBLE_EQ(w.gm->CoinsInFlight(), 0);
}

TEST_F(EndOfLevel, ThreeKeysOpenTheChestScreenAfterTheCoinsAndTwoReload) {
  for (int keys : {2, 3}) {
    SCOPED_TRACE(keys);
    w.Write(4, 0, keys);
    w.Open();
    // Two keys go with a win and three with a loss.
    EndAndWaitForClaim(keys != 3);  // the chest screen follows a loss as well as a win
    if (keys == 3)
      w.parts.lose->ClaimBtn();
    else
      w.parts.win->ClaimBtn();
    // Stops at whichever comes first, so the two checks below show that the chest screen and the
    // reload exclude each other.
    ASSERT_TRUE(w.Until([this] { return ReloadAsked() || w.parts.chest->gameObject().ActiveSelf(); }, 6));
    EXPECT_EQ(w.parts.chest->gameObject().ActiveSelf(), keys == 3);
    EXPECT_EQ(ReloadAsked(), keys == 2);
  }
}

TEST_F(EndOfLevel, LosingPaysTheConsolationAndKeepsTheLevel) {
  w.Write(3, 100, 0);
  w.Open();
  // Set by hand after opening, so that the false at the end proves the flag was cleared on the
  // way.
  w.gm->GetUserData().firstInGame = true;
  EndAndWaitForClaim(false);
  EXPECT_EQ(w.parts.lose->reward, 1100);
  EXPECT_EQ(w.parts.lose->percentTxt->GetText(), "40%");
  EXPECT_EQ(w.parts.lose->levelTxt->GetText(), "3");
  EXPECT_FALSE(w.parts.win->gameObject().ActiveSelf());
  w.parts.lose->ClaimBtn();
  ASSERT_TRUE(w.Until([this] { return ReloadAsked(); }, 6));
  // 100 from the profile plus the reward of 1100.
  EXPECT_DOUBLE_EQ(EndScreensWorld::Saved().playerMoney, 1200);
  EXPECT_EQ(EndScreensWorld::Saved().gameIndex, 3);
  EXPECT_TRUE(w.gm->lastGameIsLose);
  EXPECT_FALSE(w.gm->GetUserData().firstInGame);
}

TEST_F(EndOfLevel, LosingLevelOneFliesCoinsWorthNothing) {
  w.Write(1, 40, 0);
  w.Open();
  EndAndWaitForClaim(false);
  EXPECT_EQ(w.parts.lose->reward, 0);
  EXPECT_EQ(w.parts.lose->percentTxt->GetText(), "0%");
  w.parts.lose->ClaimBtn();
  // The reload must still come when the reward is 0, so the claim may not wait for the balance to
  // change.
  ASSERT_TRUE(w.Until([this] { return ReloadAsked(); }, 6));
  EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 40);
}

TEST_F(EndOfLevel, CloseOnTheLoseScreenReloadsWithoutPaying) {
  w.Write(2, 10, 0);
  w.Open();
  EndAndWaitForClaim(false);
  w.parts.lose->CloseBtn();
  EXPECT_TRUE(w.parts.lose->Reloading());
  // The close has already asked for the reload, so this claim comes too late and the balance stays
  // at 10.
  w.parts.lose->ClaimBtn();
  w.Seconds(4);
  EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 10);
}

TEST_F(EndOfLevel, OneRevivePerLevel) {
  w.Write(2, 0, 0);
  w.Open();
  LoseRunnerUIHandler* runner = w.loseRunner;
  int revived = 0;
  auto sub = runner->onRevive.Subscribe([&] { ++revived; });

  // This showing without a button must not use up the revive, since the next one has to offer it.
  runner->revivePointPassed = false;  // died before any revive point
  runner->TurnOn();
  EXPECT_FALSE(runner->reviveBtn->ActiveSelf());
  runner->TurnOff();
  w.Seconds(1);

  runner->revivePointPassed = true;
  runner->TurnOn();
  EXPECT_TRUE(runner->reviveBtn->ActiveSelf());
  w.Seconds(2.5f);
  runner->ReviveBtn();
  // A second press must neither ask for another advertisement nor revive again.
  runner->ReviveBtn();
  EXPECT_EQ(w.ads.rewardedPlacements, std::vector<std::string>{"OnRevive"});
  EXPECT_EQ(revived, 1);
  w.Seconds(1);
  EXPECT_FALSE(runner->gameObject().ActiveSelf());

  runner->TurnOn();  // the second death of the level
  EXPECT_FALSE(runner->reviveBtn->ActiveSelf());
}

TEST_F(EndOfLevel, TryAgainAsksForAnInterstitialOnlyWhenAllowed) {
  for (bool allowed : {false, true}) {
    SCOPED_TRACE(allowed);
    w.Write(5, 0, 0);
    w.ads = {};
    w.Open();
    // Cleared after opening, so that only what the button raises is counted.
    w.interAdsRaised = 0;
    w.gm->canShowInterAds = allowed;
    w.loseRunner->TurnOn();
    w.loseRunner->TryAgainBtn();
    EXPECT_TRUE(w.loseRunner->Reloading());
    EXPECT_EQ(w.ads.interstitialPlacements.size(), allowed ? 1u : 0u);
    EXPECT_EQ(w.interAdsRaised, allowed ? 1 : 0);
    EXPECT_EQ(EndScreensWorld::Saved().gameIndex, 5);
  }
}

}  // namespace
