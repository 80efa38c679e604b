// The coin burst credits exactly the reward, once, however it ends.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::ScreensScene;

// Starts a burst on its own component (as a screen does) so the test can take it away mid-flight.
class Payer : public engine::Component {};

struct BurstCase {
  const char* name;
  int coins;
  double reward;
  int poolSize;       // coins left in the pool when the burst starts
  double stopAfter;   // seconds after which the paying screen goes away; < 0: never
  bool callbackRuns;
};

class CoinBurst : public ::testing::TestWithParam<BurstCase> {};

TEST_P(CoinBurst, CreditsTheRewardExactlyOnce) {
  const BurstCase& c = GetParam();
  ScreensScene s;
  s.h.WriteProfile(2, {{"Hero_M_Lv1", 2, 2}});
  s.Open();
  GamePlayUIController& r = s.Router();
  while (static_cast<int>(r.coinsQueue.size()) > c.poolSize) r.coinsQueue.pop_front();
  GameManager* gm = GameManager::Instance(*s.h.world);
  const double before = gm->PlayerMoney();
  engine::GameObject* payerGo = s.h.world->CreateObject("Payer");
  auto* payer = payerGo->AddComponent<Payer>();
  int done = 0;
  bool sawFraction = false;
  payer->StartRoutine(r.Animate({270, 480}, c.coins, c.reward, [&] { ++done; }));
  for (int i = 0; i < 60 * 6; ++i) {
    if (c.stopAfter >= 0 && i == static_cast<int>(c.stopAfter * 60)) payerGo->SetActive(false);
    s.h.Step();
    const double got = gm->PlayerMoney() - before;
    if (got != std::floor(got)) sawFraction = true;
  }
  EXPECT_DOUBLE_EQ(gm->PlayerMoney() - before, c.reward);
  EXPECT_EQ(done, c.callbackRuns ? 1 : 0);
  EXPECT_EQ(r.BurstsInFlight(), 0);
  if (c.coins == 30 && c.poolSize >= 30 && c.stopAfter < 0) {
    EXPECT_TRUE(sawFraction) << "100 / 30 per coin";
  }
  // Every coin is back in the pool and hidden.
  for (engine::GameObject* coin : r.coinsQueue) EXPECT_FALSE(coin->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    Router, CoinBurst,
    ::testing::Values(BurstCase{"NoCoinsPaysAtTheEnd", 0, 100, 30, -1, true},
                      BurstCase{"ThirtyCoinsShareTheReward", 30, 100, 30, -1, true},
                      BurstCase{"AnEmptyPoolStillPaysInFull", 30, 100, 4, -1, true},
                      BurstCase{"ThePayerClosesWhileCoinsFly", 30, 750, 30, 1.2, false},
                      BurstCase{"ThePayerClosesBeforeAnyCoinLands", 10, 500, 30, 0.3, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CoinBurstTiming, TheCounterTicksUpAsCoinsLandAndTheCallbackComesAbout2p3SecondsLater) {
  ScreensScene s;
  s.h.WriteProfile(2, {{"Hero_M_Lv1", 2, 2}});
  s.Open();
  GameManager* gm = GameManager::Instance(*s.h.world);
  const double before = gm->PlayerMoney();
  double doneAt = -1;
  const double start = engine::Time::Of(*s.h.world).Elapsed();
  s.Router().AddCoins({270, 480}, 10, 1000, [&] { doneAt = engine::Time::Of(*s.h.world).Elapsed(); });
  s.StepSeconds(0.9);
  EXPECT_EQ(gm->PlayerMoney(), before) << "nothing lands while the coins pop out";
  s.StepSeconds(0.9);
  const double mid = gm->PlayerMoney() - before;
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 1000);
  EXPECT_EQ(s.Router().moneyTxt->GetText(), GameUtility::SimpleMoneyText(gm->PlayerMoney()));
  s.StepSeconds(2);
  EXPECT_NEAR(doneAt - start, 2.3, 0.25);
  EXPECT_EQ(gm->PlayerMoney() - before, 1000);
}

}  // namespace

namespace {

// The level reloads while coins fly (the claim's own reload): the scene goes, the reward stays.
TEST(CoinBurstTiming, AReloadMidFlightKeepsTheReward) {
  screentest::ScreensScene s;
  s.h.WriteProfile(2, {{"Hero_M_Lv1", 2, 2}});
  s.Open();
  const double before = GameManager::Instance(*s.h.world)->PlayerMoney();
  s.Router().AddCoins({270, 480}, 20, 900);
  s.StepSeconds(1.3);
  // Keep the manager across the reload, as the real one is.
  GameManager::Instance(*s.h.world)->gameObject().world().DontDestroyOnLoad(&GameManager::Instance(*s.h.world)->gameObject());
  engine::SceneManager::Of(*s.h.world);
  engine::SceneManager::Of(*s.h.world).ClearRegistry();
  engine::SceneManager::Of(*s.h.world).Register("Main", [&] { BuildMainScene(*s.h.world); });
  engine::SceneManager::Of(*s.h.world).LoadSceneNow("Main");
  s.h.Step(5);
  EXPECT_EQ(GameManager::Instance(*s.h.world)->PlayerMoney(), before + 900);
  EXPECT_EQ(GameUtility::LoadPlayerData().playerMoney, before + 900) << "and it is saved";
}

}  // namespace
