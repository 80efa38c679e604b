// The spin wheel: its odds and payouts, the eased spin that stops on the drawn segment, free and paid
// spins, plain and doubled claims.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "engine/core/Random.h"
#include "game/core/GameConfigs.h"
#include "game/rewards/SpinSlot.h"
#include "game/services/PhoneServices.h"
#include "game/services/SpinReminder/NotificationHandler.h"
#include "game/rewards/SpinUIHandler.h"
#include "tests/game/rewards/RewardsScene.h"

namespace {

using namespace rewardtest;

// Ten equally likely step counts fall on eight segments, counted modulo 8: 20 to 27 cover each
// segment once, then 28 and 29 land on 4 and 5 again. Those two get 2/10, the others 1/10.
TEST(SpinOdds, SegmentsFourAndFiveWinTwiceAsOftenAsTheOthers) {
  engine::Rng rng(12345);
  std::array<int, 8> wins{};
  const int n = 200000;
  for (int i = 0; i < n; ++i) {
    const int s = SpinUIHandler::DrawSteps(rng);
    ASSERT_GE(s, 20);
    ASSERT_LE(s, 29);
    ++wins[SpinUIHandler::SegmentOf(s)];
  }
  for (int k = 0; k < 8; ++k) {
    const double expected = (k == 4 || k == 5 ? 0.2 : 0.1) * n;
    // The margin is a little over four standard deviations: 800 around 40,000 and about 566 around
    // 20,000. The fixed seed makes the result the same on each run.
    EXPECT_NEAR(wins[k], expected, 4 * std::sqrt(expected)) << "segment " << k;
  }
}

TEST(SpinOdds, TheWeightedHeroPickFavoursTheFirstLevel) {
  // v uniform on [0, 1]: 5/7, 1/7, 1/7.
  std::map<std::string, int> picks;
  const int n = 70000;
  // An even grid replaces random draws, so the shares are exact but for rounding at the borders.
  // Both ends are included, which makes n + 1 samples.
  for (int i = 0; i <= n; ++i) ++picks[SpinUIHandler::RandomHeroReward(static_cast<float>(i) / n)];
  EXPECT_NEAR(picks["Hero_M_Lv1"] / double(n), 5.0 / 7, 0.002);
  EXPECT_NEAR(picks["Hero_M_Lv2"] / double(n), 1.0 / 7, 0.002);
  EXPECT_NEAR(picks["Hero_R_Lv2"] / double(n), 1.0 / 7, 0.002);
  EXPECT_EQ(SpinUIHandler::GetIndexOfArrayRandom(3, 0.0f), 0);
  // The upper end must give the last index, 2. Plain scaling by the length would give 3, one past
  // the end.
  EXPECT_EQ(SpinUIHandler::GetIndexOfArrayRandom(3, 1.0f), 2);
}

TEST(SpinSlot, CoinsFollowTheWarriorPriceRoundedHalfToEvenButNeverBelowTheMinimum) {
  struct Case {
    double price;
    float scale;
    double minimum;
    double pays;
  } cases[] = {{1250, 0.5f, 0, 625}, {25, 0.5f, 0, 12}, {27, 0.5f, 0, 14}, {25, 0.5f, 100, 100}, {400, 3, 300, 1200}};
  // Ties go to the even number: 25 x 0.5 = 12.5 pays 12 and 27 x 0.5 = 13.5 pays 14. A minimum of
  // 100 replaces the 12, while 400 x 3 = 1200 stays above its minimum of 300.
  for (const Case& c : cases) {
    SpinSlot slot;
    slot.numScale = c.scale;
    slot.moneyReward = c.minimum;
    slot.SetUpByMeleePrice(RewardTypes::Coin, c.price);
    EXPECT_EQ(slot.curMoneyReward, c.pays) << c.price << " x " << c.scale;
  }
}

SpinUIHandler& Spin(RewardsScene& r) { return *static_cast<SpinUIHandler*>(r.Router().spinUIHandler); }

// Spins with the rules stream seeded so that the draw is known, and lets the wheel stop.
int SpinAndStop(RewardsScene& r, uint64_t seed) {
  // A second generator with the same seed tells the draw in advance. This holds as long as the
  // step count is the first number taken from the rules stream after seeding, so the seed is set
  // right before the press.
  engine::Rng probe(seed);
  const int steps = SpinUIHandler::DrawSteps(probe);
  engine::Random::Of(*r.s.h.world).Rules().Seed(seed);
  r.Press("SpinWheelBtn");
  EXPECT_TRUE(Spin(r).spinning);
  r.Step(2);
  EXPECT_LT(Spin(r).WheelAngle(), 0) << "turning";
  // One step is 360 / 8 = 45 degrees and the wheel turns to negative angles. A draw of 20 ends at
  // -900, two and a half turns, so midway the angle lies between 0 and that.
  EXPECT_GT(Spin(r).WheelAngle(), -45.0f * steps);
  r.Press("SpinWheelBtn");  // ignored while it turns
  r.Press("SpinCloseBtn");
  EXPECT_TRUE(Spin(r).IsOpen());
  r.Step(2.5);
  EXPECT_FALSE(Spin(r).spinning);
  // Compared exactly: the wheel must end on the segment's angle itself, with no remainder left
  // from the easing.
  EXPECT_EQ(Spin(r).WheelAngle(), -45.0f * steps);
  return SpinUIHandler::SegmentOf(steps);
}

TEST(SpinWheel, AFreeSpinStopsOnTheDrawnSegmentAndTheClaimPaysIt) {
  RewardsScene r;
  Profile p;
  p.heroes = {{"Hero_M_Lv1", 0, 0}, {"Hero_M_Lv1", 1, 0}, {"Hero_M_Lv1", 2, 0}, {"Hero_M_Lv1", 3, 0},
              {"Hero_M_Lv1", 4, 0}, {"Hero_M_Lv1", 0, 1}, {"Hero_M_Lv1", 1, 1}, {"Hero_M_Lv1", 2, 1},
              {"Hero_M_Lv1", 3, 1}, {"Hero_M_Lv1", 4, 1}, {"Hero_M_Lv1", 0, 2}, {"Hero_M_Lv1", 1, 2},
              {"Hero_M_Lv1", 2, 2}, {"Hero_M_Lv1", 3, 2}};  // one cell free: every segment pays coins
  r.Open(p, T0());
  PhoneServices& phone = PhoneServices::Ensure(*r.s.h.world);
  // Counted before the spin, since other reminders may be scheduled already. The spin must add
  // exactly one.
  const size_t reminders = phone.Notifications().Scheduled().size();
  r.Router().SpinUIOpen();
  r.Step(1);
  ASSERT_TRUE(Spin(r).canSpin);
  // Segment 4 offers a hero when two cells are free. With 14 of 15 cells taken it falls back to
  // coins, so the money checks hold for whichever segment is drawn.
  EXPECT_EQ(Spin(r).spinSlots[4]->rewardType, RewardTypes::Coin);
  const int segment = SpinAndStop(r, 7);
  EXPECT_EQ(Spin(r).rewardId, segment);
  EXPECT_EQ(r.Saved().lastSpinTime, T0()) << "the free spin is used";
  ASSERT_EQ(phone.Notifications().Scheduled().size(), reminders + 1) << "the spin reminder";
  EXPECT_EQ(phone.Notifications().Scheduled().back().title, SpinReminder::NotificationHandler::m_Title);
  EXPECT_TRUE(r.ads.placements.empty());
  const double pays = Spin(r).spinSlots[segment]->curMoneyReward;
  r.Step(4);
  r.Press("SpinClaimBtn");
  r.Press("SpinClaimBtn");  // once only
  EXPECT_EQ(r.Saved().playerMoney, 1000 + pays) << "in the file while the coins fly";
  r.Step(3);
  EXPECT_EQ(r.Gm().PlayerMoney(), 1000 + pays);
  EXPECT_TRUE(Spin(r).rewarded);
  // The next spin costs an ad.
  r.Press("SpinWheelBtn");
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnSpin"});
  EXPECT_TRUE(Spin(r).spinning);
  EXPECT_EQ(r.Saved().lastSpinTime, T0()) << "a paid spin leaves the free-spin clock alone";
}

TEST(SpinWheel, ADoubledHeroSegmentPlacesTwoHeroes) {
  RewardsScene r;
  r.Open({}, T0());
  r.Router().SpinUIOpen();
  r.Step(1);
  EXPECT_EQ(Spin(r).spinSlots[4]->rewardType, RewardTypes::Item) << "at least two empty cells";
  // Tries seeds 1, 2, 3 and so on until the first draw lands on segment 4, and leaves that seed in
  // the variable. About one seed in five fits, so the search is short.
  uint64_t seed = 1;
  for (engine::Rng probe(seed); SpinUIHandler::SegmentOf(SpinUIHandler::DrawSteps(probe)) != 4; probe.Seed(++seed)) {
  }
  EXPECT_EQ(SpinAndStop(r, seed), 4);
  r.Step(1);
  const std::string hero = Spin(r).spinSlots[4]->heroRewardName;
  EXPECT_TRUE(hero == "Hero_M_Lv1" || hero == "Hero_M_Lv2" || hero == "Hero_R_Lv2") << hero;
  r.Press("SpinClaimX2Btn");
  EXPECT_EQ(r.ads.placements, std::vector<std::string>{"OnGiveSpinReward"});
  // One hero from the profile and two from the doubled claim.
  EXPECT_EQ(r.Heroes(), 3);
  r.Step(0.05);
  EXPECT_EQ(r.Saved().chessNames->size(), 3u);
  r.Step(1);
  r.Press("PreviewExitBtn");  // the new hero's preview stands over the wheel
  r.Step(1);
  // The claim button may be gone by now, so it is pressed only if it is on screen. Either way the
  // prize must not be paid twice.
  if (r.s.OnScreen("SpinClaimBtn")) r.Press("SpinClaimBtn");
  EXPECT_EQ(r.Heroes(), 3) << "already claimed";
}

}  // namespace
