// Every battle ends: full hero boards, drawn from a seeded stream against generated levels, are won or
// lost within two minutes of game time.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "tests/game/scene/MainSceneHarness.h"

using scenetest::MainSceneHarness;

namespace {

// Time is counted in frames, 60 to the second, so the limit is 7200 steps of the world.
constexpr float kMaxBattleSeconds = 120;

TEST(BattleEnd, NoBattleOfAFullBoardLastsPastTwoMinutes) {
  // One stream feeds all eight boards, so a draw added or removed anywhere shifts every hero after
  // it.
  engine::Rng pick(20261224);
  for (int board = 0; board < 8; ++board) {
    std::vector<std::tuple<std::string, int, int>> heroes;
    for (int x = 0; x < MatchManager::kColumns; ++x)
      for (int y = 0; y < MatchManager::kHeroRows; ++y) {
        // From row 2 up the && stops before the draw, so those cells get Hero_M and take just one
        // number from the stream, the level.
        const bool ranged = y < 2 && pick.Range(0, 3) > 0;
        const int level = pick.Range(1, 7);
        heroes.emplace_back(std::string(ranged ? "Hero_R_Lv" : "Hero_M_Lv") + std::to_string(level), x, y);
      }
    const int gameLevel = 5 + board * 5;
    MainSceneHarness h;
    h.WriteProfile(gameLevel, heroes);
    h.Open();
    ASSERT_EQ(h.Board().herosInMatch.size(), heroes.size());
    ASSERT_FALSE(h.Board().monstersInMatch.empty());
    GamePlayUIController::Instance(*h.world)->gameStartUIHandler->StartBtn();
    int frames = 0;
    // The loop runs ten seconds past the limit, to 7800 frames, so a battle that never ends stops
    // there and fails below at 130 s instead of hanging.
    while (!GameManager::Instance(*h.world)->matchEnd && frames < (kMaxBattleSeconds + 10) * 60) {
      h.Step();
      ++frames;
    }
    EXPECT_LE(frames / 60.0f, kMaxBattleSeconds) << "board " << board << " on level " << gameLevel;
  }
}

}  // namespace
