// From the loading scene into a level, and the level's battle, as the game runs them.
#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/board/TutorialManager.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingBoard.h"
#include "game/run/ZuboMasterManager.h"
#include "game/scenes/FirstStartPilot.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/PrivacyPolicyUIHandler.h"
#include "tests/game/scene/MainSceneHarness.h"

namespace {

// Starts the game from its Loading scene on a newly made world and plays it through consent,
// tutorial and battle into the next level. StartUp swaps the harness's world for its own, attaches
// the engine systems, registers the scenes and loads "Loading". It makes a harness itself or
// borrows one, so two starts can follow each other on one data folder; a borrowed harness has to
// outlive it. `own` must stay declared before `h`, because `h` is bound to what `own` holds and
// members are initialised in declaration order.
struct StartUp {
  std::unique_ptr<scenetest::MainSceneHarness> own;
  scenetest::MainSceneHarness& h;
  explicit StartUp(scenetest::MainSceneHarness* shared = nullptr)
      : own(shared ? nullptr : std::make_unique<scenetest::MainSceneHarness>()), h(shared ? *shared : *own) {
    // Reset first, so the old world is gone before the new one is built; assigning alone would
    // keep both alive for a moment.
    h.world.reset();
    h.world = std::make_unique<engine::World>();
    engine::World& world = *h.world;
    engine::InputSystem::Attach(world);
    engine::ui::UiSystem::Attach(world);
    engine::TweenManager::Attach(world);
    engine::AnimatorSystem::Attach(world);
    // Clearing has to come before RegisterGameScenes, or it would take away the scenes "Loading"
    // is looked up in.
    engine::SceneManager::Of(world).ClearRegistry();
    engine::SceneManager::Of(world);
    RegisterGameScenes(world);
    EXPECT_TRUE(engine::SceneManager::Of(world).LoadSceneNow("Loading"));
  }
};

// Null as long as the world has no router, as during loading, so callers check it or assert on it.
GameStartUIHandler* StartScreen(const engine::World& world) {
  GamePlayUIController* router = GamePlayUIController::Instance(world);
  return router ? router->gameStartUIHandler : nullptr;
}

// False while there is no start screen yet, which lets a loop ask from the first frame on.
bool Fought(const engine::World& world) { return StartScreen(world) && StartScreen(world)->Fought(); }

// The level opens on the run: the master is taken to the goal, where the start screen opens.
void FinishRun(const engine::World& world) {
  // Does nothing without a master or once the run is won, so it can be called before every frame.
  if (ZuboMasterManager* m = ZuboMasterManager::Instance(world); m && !m->isSuccessRun) m->OnToGoal();
}

}  // namespace

TEST(StartUpTest, AFreshProfileWaitsAtTheConsentAndCannotFight) {
  StartUp s;
  // 1200 frames, 20 seconds at 1/60 s each: long enough that a level opening by itself would show.
  for (int i = 0; i < 60 * 20; ++i) s.h.Step();
  EXPECT_EQ(engine::SceneManager::Of(*s.h.world).ActiveScene(), "Loading");
  auto* panel = s.h.world->FindObjectOfType<PrivacyPolicyUIHandler>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->IsOpen());
  EXPECT_EQ(StartScreen(*s.h.world), nullptr) << "the level is not there before the consent";
  // Continue does nothing until the box is ticked.
  panel->ContinueBtn();
  s.h.Step(60);
  EXPECT_FALSE(GameManager::Instance(*s.h.world)->GetUserData().isAgree);
  EXPECT_EQ(engine::SceneManager::Of(*s.h.world).ActiveScene(), "Loading");
}

// Consent, then the tutorial, each step once and in order, then the battle; a second start sees neither.
TEST(StartUpTest, AFirstStartSeesConsentThenTheTutorialThenASecondStartSeesNeither) {
  std::string order;
  engine::Subscriptions subs;
  // The signals are looked up by world, so each new world has to be watched again. `order` is
  // declared before the harness and so outlives the worlds whose signals write to it.
  auto watch = [&](engine::World& w) {
    subs += PrivacyPolicyUIHandler::OnContinueBtnClick(w).Subscribe([&] { order += "C"; });
    subs += TutorialManager::EndStep1(w).Subscribe([&] { order += "1"; });
    subs += TutorialManager::EndStep2(w).Subscribe([&] { order += "2"; });
    subs += TutorialManager::EndStep3(w).Subscribe([&] { order += "3"; });
    subs += TutorialManager::EndStep4(w).Subscribe([&] { order += "4"; });
  };
  scenetest::MainSceneHarness shared;
  {
    StartUp s(&shared);
    watch(*s.h.world);
    FirstStartPilot pilot;
    // Ends at the fight, or after 2400 frames if the pilot gets stuck. FinishRun is tried every
    // time because the master only appears once the level has loaded.
    for (int i = 0; i < 60 * 40 && !Fought(*s.h.world); ++i) {
      FinishRun(*s.h.world);
      pilot.Step(*s.h.world);
      s.h.Step();
    }
    EXPECT_EQ(pilot.Log(), "consent,buy,merge,fight");
    // One character per signal, so a step raised twice or out of turn changes the string.
    EXPECT_EQ(order, "C1234");
    ASSERT_TRUE(Fought(*s.h.world));
    EXPECT_TRUE(GameManager::Instance(*s.h.world)->isStarted);
    EXPECT_EQ(GameManager::gameStates, GameStates::Simple);
    EXPECT_EQ(s.h.Heroes(), (scenetest::Layout{{{2, 2}, "Hero_M_Lv2"}}));

    int reloads = 0;
    // Subscribed after the level has loaded, so its first load is not counted and the claim should
    // bring exactly one.
    auto loaded = engine::SceneManager::OnSceneLoaded(*s.h.world).Subscribe([&](const std::string& name) { reloads += name == "Main"; });
    GameManager* gm = GameManager::Instance(*s.h.world);
    for (int i = 0; i < 60 * 90 && !gm->matchEnd; ++i) s.h.Step();
    EXPECT_TRUE(gm->matchEnd);
    // The end-of-game screen shows the result; its claim leads into the next level.
    auto* end = dynamic_cast<EndGameUIHandler*>(GamePlayUIController::Instance(*s.h.world)->endGameUIHandler);
    ASSERT_NE(end, nullptr);
    s.h.Step(60 * 4);
    // Either outcome of the battle will do; the casts give both branches one type.
    ResultScreen* result = gm->playerIsWinner ? static_cast<ResultScreen*>(end->gameWinUIHandler)
                                              : static_cast<ResultScreen*>(end->gameLoseUIHandler);
    ASSERT_TRUE(result->IsOpen());
    // This sets off the reload of "Main", so `gm`, `end` and `result`, which belong to the level
    // being left, are not read after it.
    result->ClaimBtn();
    s.h.Step(60 * 5);
    EXPECT_EQ(reloads, 1);
  }
  // The app starts again on the same data folder: no consent, no tutorial, even on level 1.
  UserData d = GameUtility::LoadPlayerData();
  EXPECT_TRUE(d.isAgree);
  // Back to level 1, the one with the tutorial; on a later level its absence would prove nothing.
  d.gameIndex = 1;
  d.firstInGame = false;
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  // The callbacks append to the same string, so the first start's "C1234" has to go.
  order.clear();
  StartUp again(&shared);
  watch(*again.h.world);
  for (int i = 0; i < 60 * 20 && engine::SceneManager::Of(*again.h.world).ActiveScene() != "Main"; ++i) again.h.Step();
  ASSERT_EQ(engine::SceneManager::Of(*again.h.world).ActiveScene(), "Main");
  // FinishRun is called only once here and skips a missing master, so the level gets a few frames
  // first.
  again.h.Step(5);
  FinishRun(*again.h.world);
  again.h.Step(60);
  EXPECT_EQ(GameManager::gameStates, GameStates::Simple);
  auto* panel = again.h.world->FindObjectOfType<PrivacyPolicyUIHandler>();
  // The panel may be missing or merely closed.
  EXPECT_TRUE(!panel || !panel->IsOpen());
  ASSERT_NE(StartScreen(*again.h.world), nullptr);
  ASSERT_TRUE(StartScreen(*again.h.world)->IsOpen());
  StartScreen(*again.h.world)->StartBtn();
  EXPECT_TRUE(GameManager::Instance(*again.h.world)->isStarted);
  EXPECT_EQ(order, "");
}
