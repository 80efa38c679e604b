// The router's order of steps at scene start and at the end of a match, with their times.
#include <gtest/gtest.h>

#include "engine/platform/Reachability.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/InGameUIHandler.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::Opened;
using screentest::ScreensScene;

// One start of the main scene: the profile and network it begins with, the screens expected in
// order, and the lost-game flag left behind. Expected times count from the first screen to open.
struct StartCase {
  const char* name;
  int level;
  bool lastGameLost;
  bool agreed;
  bool online;
  std::vector<Opened> expected;
  // The bonus offer uses the flag up: after a loss on level 2 it is cleared, while on level 1,
  // where no offer is made, it stays set.
  bool lostFlagAfter;
};

class SceneStart : public ::testing::TestWithParam<StartCase> {};

TEST_P(SceneStart, OpensTheStepsInOrder) {
  const StartCase& c = GetParam();
  ScreensScene s;
  s.h.WriteProfile(c.level, {{"Hero_M_Lv1", 2, 2}});
  {
    // The profile is read back and saved with only the agreement changed, which must happen before
    // the scene opens.
    UserData d = GameUtility::LoadPlayerData();
    d.isAgree = c.agreed;
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
  }
  engine::Reachability::SetProbe([&] {
    return c.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                    : engine::NetworkReachability::NotReachable;
  });
  s.Open([&] {
    GameManager::Instance(*s.h.world)->lastGameIsLose = c.lastGameLost;
    GamePlayUIController& r = s.Router();
    // The recorders take the place of the real screens and log when they are opened, so no player
    // input is needed to get past them.
    r.privacyPolicyUIHandler = s.Recorder("Privacy");
    r.errorNetworkUIHandler = s.Recorder("NoNetwork");
    r.bonusPackUIHandler = s.Recorder("BonusPack");
  });
  bool startSeen = false;
  for (int i = 0; i < 60; ++i) {
    // The start screen stays the real one, so it is polled and logged once. Looking before each
    // step also catches it when it is open from the outset.
    if (!startSeen && s.Router().gameStartUIHandler->IsOpen()) {
      s.opened.push_back({"Start", engine::Time::Of(*s.h.world).Elapsed()});
      startSeen = true;
    }
    s.h.Step();
  }
  // The probe is global and refers to this test's locals, so it is removed before the first ASSERT
  // below can leave the test.
  engine::Reachability::SetProbe(nullptr);

  // Catches a missing or extra screen, and keeps the indexing below in range.
  ASSERT_EQ(s.opened.size(), c.expected.size());
  const double t0 = s.opened.front().time;
  for (size_t i = 0; i < c.expected.size(); ++i) {
    EXPECT_EQ(s.opened[i].screen, c.expected[i].screen) << i;
    // The start screen is seen by polling, up to the first frames' step later.
    EXPECT_NEAR(s.opened[i].time - t0, c.expected[i].time, 0.2) << s.opened[i].screen;
  }
  EXPECT_EQ(GameManager::Instance(*s.h.world)->lastGameIsLose, c.lostFlagAfter);
  if (c.lastGameLost && c.level != 1) {
    EXPECT_EQ(s.Router().bonusPackReward, 600) << "(0 warriors bought x 200 + 200) x 3";
    EXPECT_EQ(s.Router().bonusPackPlacement, "GameLose");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Router, SceneStart,
    ::testing::Values(
        StartCase{"EveryStepAfterALoss", 2, true, false, false,
                  {{"Privacy", 0}, {"NoNetwork", 0}, {"BonusPack", 0.3}, {"Start", 0.3}}, false},
        StartCase{"NoOfferOnTheFirstLevel", 1, true, true, true, {{"Start", 0}}, true},
        StartCase{"AWonLevelGoesStraightToTheBoard", 5, false, true, true, {{"Start", 0}}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Router, AfterALostGameTheBonusPackIsOfferedAndTheLevelGoesOn) {
  ScreensScene s;
  s.h.WriteProfile(2, {{"Hero_M_Lv1", 2, 2}});
  s.Open([&] { GameManager::Instance(*s.h.world)->lastGameIsLose = true; });
  // Past the 0.3 s at which the offer opens, so both screens should be up together.
  s.StepSeconds(0.5);
  EXPECT_TRUE(s.Router().bonusPackUIHandler->IsOpen()) << "the lost-game offer";
  EXPECT_TRUE(s.Router().gameStartUIHandler->IsOpen()) << "the level goes on";
}

TEST(Router, MatchEndPlaysTheEndSoundsAtOnceAndOpensTheEndScreenTwoSecondsLater) {
  ScreensScene s;
  s.h.WriteProfile(3, {{"Hero_M_Lv9", 2, 2}});
  // Logs the opening time in place of the real end screen.
  s.Open([&] { s.Router().endGameUIHandler = s.Recorder("EndGame"); });
  s.Press("FightBtn");
  EXPECT_TRUE(s.Router().inGameUIHandler->IsOpen());
  GameManager* gm = GameManager::Instance(*s.h.world);
  // At most 3600 steps, so a match that never ends fails on the next line and does not hang.
  for (int i = 0; i < 60 * 60 && !gm->matchEnd; ++i) s.h.Step();
  ASSERT_TRUE(gm->matchEnd);
  // The sound checks below hold only for a win, which the level 9 heroes are there to bring.
  ASSERT_TRUE(gm->playerIsWinner);
  const double end = engine::Time::Of(*s.h.world).Elapsed();
  // One second more than the delay under test, so a second opening soon after would be logged too.
  s.StepSeconds(3);
  auto crown = s.Sounds(GameConfigs::CROWN_KEY);
  auto firework = s.Sounds(GameConfigs::FIREWORK_KEY);
  ASSERT_EQ(crown.size(), 1u);
  ASSERT_EQ(firework.size(), 1u);
  EXPECT_NEAR(crown[0].time, end, 0.02);
  EXPECT_TRUE(s.Sounds(GameConfigs::NOT_CROWN_KEY).empty());
  ASSERT_EQ(s.opened.size(), 1u);
  EXPECT_EQ(s.opened[0].screen, "EndGame");
  EXPECT_NEAR(s.opened[0].time - end, 2.0, 0.05);
  EXPECT_FALSE(s.Router().inGameUIHandler->IsOpen()) << "the battle HUD goes at the end";
}

TEST(Router, ALostMatchPlaysTheLosingSoundAndOpensTheLoseScreen) {
  ScreensScene s;
  s.h.WriteProfile(7, {{"Hero_M_Lv1", 2, 2}});
  s.Open();
  s.Press("FightBtn");
  GameManager* gm = GameManager::Instance(*s.h.world);
  for (int i = 0; i < 60 * 60 && !gm->matchEnd; ++i) s.h.Step();
  ASSERT_TRUE(gm->matchEnd);
  // Level 1 heroes on level 7 are meant to lose; if they win, the rest has no meaning.
  ASSERT_FALSE(gm->playerIsWinner);
  EXPECT_EQ(s.Sounds(GameConfigs::NOT_CROWN_KEY).size(), 1u);
  EXPECT_TRUE(s.Sounds(GameConfigs::CROWN_KEY).empty());
  // 1.6 s of real time is 1.76 s of game time, just short of the 2 s delay. With the further 1.0 s
  // it is 2.86 s, well past it.
  s.StepSeconds(1.6f);  // the game runs at 1.1 times real speed
  // The router holds the end screen by a more general type, and the win and lose screens are
  // reached only through this one.
  auto* end = dynamic_cast<EndGameUIHandler*>(GamePlayUIController::Instance(*s.h.world)->endGameUIHandler);
  ASSERT_NE(end, nullptr);
  EXPECT_FALSE(end->IsOpen()) << "2 s after the end";
  s.StepSeconds(1.0f);
  EXPECT_TRUE(end->gameLoseUIHandler->IsOpen());
  EXPECT_FALSE(end->gameWinUIHandler->IsOpen());
  // This is the flag that brings the bonus offer at the next scene start.
  EXPECT_TRUE(gm->lastGameIsLose);
}

}  // namespace
