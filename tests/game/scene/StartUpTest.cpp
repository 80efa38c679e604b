// From the loading scene into a level, and the level's battle, as the game runs them.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/scenes/GameScenes.h"
#include "tests/game/scene/MainSceneHarness.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingBoard.h"

TEST(StartUpTest, LoadingLeadsToAPlayableLevel) {
  scenetest::MainSceneHarness h;
  h.world = std::make_unique<engine::World>();
  engine::World& world = *h.world;
  engine::InputSystem::Attach(world);
  engine::ui::UiSystem::Attach(world);
  engine::TweenManager::Attach(world);
  engine::AnimatorSystem::Attach(world);
  engine::SceneManager::ClearRegistry();
  engine::SceneManager::Attach(world);
  RegisterGameScenes(world);
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("Loading"));
  for (int i = 0; i < 600 && engine::SceneManager::ActiveScene() != "Main"; ++i) h.Step();
  ASSERT_EQ(engine::SceneManager::ActiveScene(), "Main");
  h.Step(5);
  ASSERT_NE(MatchManager::Instance, nullptr);
  ASSERT_FALSE(h.Board().monstersInMatch.empty());

  int reloads = 0;
  auto loaded = engine::SceneManager::OnSceneLoaded.Subscribe([&](const std::string& name) { reloads += name == "Main"; });
  ASSERT_NE(GamePlayUIController::Instance, nullptr);
  GameStartUIHandler* start = GamePlayUIController::Instance->gameStartUIHandler;
  ASSERT_TRUE(start->IsOpen()) << "without the run phase the level opens on the start screen";
  start->StartBtn();
  GameManager* gm = GameManager::Instance;
  for (int i = 0; i < 60 * 90 && !gm->matchEnd; ++i) h.Step();
  EXPECT_TRUE(gm->matchEnd);
  // The end-of-game screen shows the result; its claim pays and leads into the next level.
  auto* end = dynamic_cast<EndGameUIHandler*>(GamePlayUIController::Instance->endGameUIHandler);
  ASSERT_NE(end, nullptr);
  h.Step(60 * 4);
  ResultScreen* result = gm->playerIsWinner ? static_cast<ResultScreen*>(end->gameWinUIHandler)
                                            : static_cast<ResultScreen*>(end->gameLoseUIHandler);
  ASSERT_TRUE(result->IsOpen());
  result->ClaimBtn();
  h.Step(60 * 5);
  EXPECT_EQ(reloads, 1);
  engine::SceneManager::Detach();
}
