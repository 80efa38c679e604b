/*
 * Drives the chest screen, the key counter and the star display through the end screens' world,
 * with a recorded advertisement service in place of a real one. A test writes a profile, opens the
 * world, then taps chests or buttons and lets time pass where the screen needs it. Keys, money,
 * saved data and requested placements are then compared with sums worked out from the chests
 * themselves. The order matters: the profile has to be written before the world opens, and a claim
 * is only finished once the screen reports that it is reloading.
 */
#include <gtest/gtest.h>

#include "EndScreensWorld.h"
#include "game/core/GameConfigs.h"
#include "game/screens/StarControl.h"

namespace {

using endtest::EndScreensWorld;

class ChestScreen : public ::testing::Test {
 protected:
  // Starts with 1000 money, the base of the double claim's total. The two seconds let the screen
  // settle before a test taps anything.
  void OpenWith(int keys, int wasBoughtWarrior = 0) {
    w.Write(4, 1000, keys, wasBoughtWarrior);
    w.Open();
    chest()->TurnOn();
    w.Seconds(2);
  }
  OpenChestUIHandler* chest() { return w.parts.chest; }
  int Opened() {
    int n = 0;
    for (auto* c : chest()->chests) n += c->IsOpen();
    return n;
  }
  // Adds up the open chests independently of the screen's own currentReward, so the two can be
  // checked against each other.
  double OpenedSum() {
    double s = 0;
    for (auto* c : chest()->chests)
      if (c->IsOpen()) s += c->GetAmount();
    return s;
  }

  EndScreensWorld w;
};

TEST_F(ChestScreen, ChestsHoldAmountsFromTheWarriorBasePrice) {
  for (int warrior : {0, 1}) {
    SCOPED_TRACE(warrior);
    OpenWith(3, warrior);
    // Both ends are inclusive here. The amounts depend on whether a warrior was bought: 66 to 131
    // without one, 133 to 265 after one.
    const int lo = warrior ? 133 : 66, hi = warrior ? 265 : 131;
    ASSERT_EQ(chest()->chests.size(), 9u);
    for (auto* c : chest()->chests) {
      EXPECT_GE(c->GetAmount(), lo);
      EXPECT_LE(c->GetAmount(), hi);
      EXPECT_EQ(c->amountTxt->GetText(), GameUtility::SimpleMoneyText(c->GetAmount()));
    }
  }
}

TEST_F(ChestScreen, EachTapSpendsOneKeyAndTheKeysNeverGoBelowZero) {
  OpenWith(3);
  auto& chests = chest()->chests;
  chests[0]->OnClick();
  chests[0]->OnClick();  // already open: no key
  EXPECT_EQ(w.gm->NumKey(), 2);
  chests[1]->OnClick();
  // Two of the three keys are spent, and the offer stays hidden as long as one is left.
  EXPECT_FALSE(chest()->buttonHolder->gameObject().ActiveSelf());
  chests[2]->OnClick();
  chests[3]->OnClick();  // no key left
  EXPECT_EQ(w.gm->NumKey(), 0);
  // Four different chests were tapped with three keys, so the fourth must still be closed.
  EXPECT_EQ(Opened(), 3);
  w.Seconds(1);
  EXPECT_TRUE(chest()->buttonHolder->gameObject().ActiveSelf());  // the more-keys offer
  EXPECT_FALSE(chest()->keyUi->gameObject().ActiveSelf());
  EXPECT_DOUBLE_EQ(chest()->currentReward, OpenedSum());
  EXPECT_EQ(chest()->claimRewardTxt->GetText(), GameUtility::SimpleMoneyText(OpenedSum()));
  EXPECT_TRUE(chests[0]->rewardHolder->gameObject().ActiveSelf());
}

// The offer depends on the keys running out, not on a count of three taps: with four keys it is
// still hidden after the third chest and appears with the fourth.
TEST_F(ChestScreen, FourKeysOpenFourChestsBeforeTheOffer) {
  OpenWith(4);
  for (int i = 0; i < 3; ++i) chest()->chests[static_cast<size_t>(i)]->OnClick();
  EXPECT_FALSE(chest()->buttonHolder->gameObject().ActiveSelf());
  chest()->chests[3]->OnClick();
  EXPECT_EQ(Opened(), 4);
  EXPECT_TRUE(chest()->buttonHolder->gameObject().ActiveSelf());
}

TEST_F(ChestScreen, ThreeMoreKeysForAnAdvertisementThenTheSumOfSixChests) {
  OpenWith(3);
  for (int i = 0; i < 3; ++i) chest()->chests[static_cast<size_t>(i)]->OnClick();
  chest()->GetThreeKeyBtn();
  EXPECT_EQ(w.ads.rewardedPlacements, std::vector<std::string>{"OnGiveBonusKey"});
  // The first three keys are spent, so these three all come from the advertisement.
  EXPECT_EQ(w.gm->NumKey(), 3);
  w.Seconds(0.5f);
  EXPECT_TRUE(chest()->keyUi->gameObject().ActiveSelf());
  for (int i = 0; i < 3; ++i) chest()->chests[static_cast<size_t>(i)]->OnClick();  // open ones cost nothing
  EXPECT_EQ(w.gm->NumKey(), 3);
  // Chests 3 to 5 are still closed and use up the new keys, which makes six open chests in one
  // reward.
  for (int i = 3; i < 6; ++i) chest()->chests[static_cast<size_t>(i)]->OnClick();
  EXPECT_EQ(Opened(), 6);
  EXPECT_DOUBLE_EQ(chest()->currentReward, OpenedSum());
  // Read before the claim, so the expected total is this amount plus the open chests. The second
  // ClaimBtn() must add neither money nor another interstitial.
  const double before = w.gm->PlayerMoney();
  chest()->ClaimBtn();
  chest()->ClaimBtn();
  EXPECT_EQ(w.ads.interstitialPlacements, std::vector<std::string>{""});  // the plain claim asks for one
  EXPECT_EQ(w.interAdsRaised, 1);
  // The saved profile has the whole reward right after the claim, before any time passes; the
  // money in the running game is compared only once the reload begins.
  EXPECT_DOUBLE_EQ(EndScreensWorld::Saved().playerMoney, before + OpenedSum());
  ASSERT_TRUE(w.Until([this] { return chest()->Reloading(); }, 6));
  EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), before + OpenedSum());
  EXPECT_EQ(EndScreensWorld::Saved().numKey, 0);
}

TEST_F(ChestScreen, MoreKeysWithEveryChestOpenShowsAToastAndNoAdvertisement) {
  // Nine keys for nine chests, so none is left closed for further keys to open.
  OpenWith(9);
  for (auto* c : chest()->chests) c->OnClick();
  EXPECT_EQ(w.gm->NumKey(), 0);
  w.gm->SetNumKey(2);
  chest()->GetThreeKeyBtn();
  EXPECT_TRUE(w.ads.rewardedPlacements.empty());
  EXPECT_EQ(w.router->logTxt->GetText(), GameConfigs::DONT_CHEST_CAN_OPEN);
}

TEST_F(ChestScreen, DoubleClaimPaysExactlyTwiceThePlainTotal) {
  OpenWith(3);
  for (int i = 0; i < 3; ++i) chest()->chests[static_cast<size_t>(i)]->OnClick();
  // With no advertisement ready the button must not mark the reward as claimed, or the second try
  // below would be refused.
  w.ads.rewardedReady = false;
  chest()->Claimx2Btn();
  EXPECT_FALSE(chest()->wasClaim);  // not ready: nothing happens
  w.ads.rewardedReady = true;
  chest()->Claimx2Btn();
  EXPECT_EQ(w.ads.rewardedPlacements.back(), "OnGiveChestRewardX2");
  chest()->ClaimBtn();  // already claimed
  ASSERT_TRUE(w.Until([this] { return chest()->Reloading(); }, 6));
  // If the plain claim after the double one also paid, this would be 1000 plus three times the
  // sum.
  EXPECT_DOUBLE_EQ(w.gm->PlayerMoney(), 1000 + 2 * OpenedSum());
}

TEST_F(ChestScreen, TheKeyCounterShowsTheKeysItSlidesInWith) {
  w.Write(1, 0, 0);
  w.Open();
  HaveKeyUIController* keys = w.parts.haveKey;
  // Read before the keys change: the counter rests at startX, slides to -startX when keys arrive
  // and later returns.
  const float startX = keys->startX;
  w.gm->SetNumKey(2);
  // Indexes start at zero: two keys light images 0 and 1 and leave image 2 off.
  EXPECT_TRUE(keys->keyImgs[1]->gameObject().ActiveSelf());
  EXPECT_FALSE(keys->keyImgs[2]->gameObject().ActiveSelf());
  w.Seconds(0.6f);
  EXPECT_NEAR(keys->rectTransform->AnchoredPosition().x, -startX, 1e-3f);
  // About 3.2 seconds after the change the counter is back where it started.
  w.Seconds(2.6f);
  EXPECT_NEAR(keys->rectTransform->AnchoredPosition().x, startX, 1e-3f);
}

}  // namespace

namespace {

TEST(StarControlTest, ShowsTheTierAndOneToThreeStars) {
  EndScreensWorld w;
  w.Write(1, 0, 0);
  w.Open();
  engine::GameObject* go = w.world->CreateObject("Stars");
  auto* stars = go->AddComponent<StarControl>();
  const engine::Color tiers[] = {engine::Color::Hex(0xC0C0C0), engine::Color::Hex(0xFFC93A), engine::Color::Hex(0x7FD3F0)};
  stars->starSprites.assign(std::begin(tiers), std::end(tiers));
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* s = w.world->CreateObject("Star" + std::to_string(i), &go->transform());
    stars->stars.push_back(s->AddComponent<engine::ui::Image>(engine::ui::SpriteShape::Star));
  }
  struct Case {
    int level, tier, shown;
  };
  // Three levels share a tier, and each level within it shows one more star: tier (level - 1) / 3
  // in whole numbers, stars (level - 1) % 3 + 1. Level 8 gives tier 2 and 2 stars.
  for (const Case c : {Case{1, 0, 1}, Case{3, 0, 3}, Case{4, 1, 1}, Case{6, 1, 3}, Case{8, 2, 2}}) {
    SCOPED_TRACE(c.level);
    stars->TurnOn(false);
    stars->ShowStar(c.level);
    EXPECT_TRUE(go->ActiveSelf());
    int shown = 0;
    for (size_t i = 0; i < 3; ++i) {
      shown += stars->stars[i]->gameObject().ActiveSelf();
      // Hidden stars are checked too: all three take the tier's colour.
      EXPECT_EQ(stars->stars[i]->color, tiers[c.tier]);
    }
    EXPECT_EQ(shown, c.shown);
    // With one star to show, as at level 4, it is the one at index 2 that stays.
    EXPECT_TRUE(stars->stars[2]->gameObject().ActiveSelf()) << "the last stars stay, the first ones go";
  }
}

}  // namespace
