/*
 * Runs the splash controller in a small world with two registered scenes and checks when it lets
 * the main scene take over. The fixture wires the controller to a bar, a cover, a continue event
 * and a counter for the consent screen, then steps frames until the active scene changes. With
 * consent already in the user data the change follows the cover's fade; without it nothing moves
 * until the continue event is raised. Player data goes to a temporary folder that is removed after
 * each test.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Paths.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/GameUtility.h"
#include "game/core/SplashCanvasController.h"
#include "game/screens/SplashController.h"

namespace {

struct SplashTest : ::testing::Test {
  void SetUp() override {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's saved data.
    dir = std::filesystem::temp_directory_path() / ("mr_splash_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    GameUtility::SetPersistentDataPath(dir.string());
    engine::Paths::SetPersistentDataPath(dir.string());
    engine::SceneManager::Of(world).ClearRegistry();
    engine::SceneManager::Of(world);
    engine::TweenManager::Attach(world);
    engine::SceneManager::Of(world).Register("Splash", [] {});
    engine::SceneManager::Of(world).Register("Main", [this] { world.CreateObject("MainMarker"); });
    engine::SceneManager::Of(world).LoadSceneNow("Splash");
    gm = world.CreateObject("gm")->AddComponent<GameManager>();
    gm->mainSceneName = "Nowhere";  // keep the manager's own start-up out of this test
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
  }
  SplashController* MakeSplash() {
    engine::GameObject* go = world.CreateObject("Splash");
    auto* rect = world.CreateObject("Bar", &go->transform())->AddComponent<engine::ui::RectTransform>();
    rect->sizeDelta = {0, 40};
    auto* cover = go->AddComponent<engine::ui::CanvasGroup>();
    auto* s = go->AddComponent<SplashController>();
    s->progressRect = rect;
    s->crossFade = cover;
    // The controller gets a pointer to the fixture's event, so a test can raise it in place of a
    // button press.
    s->onContinueBtnClick = &continued;
    s->openConsentScreen = [this] { ++consentOpened; };
    return s;
  }
  // Steps at 60 frames a second and stops at the first frame with Main active; 300 frames give it
  // at most 5 s.
  bool RunUntilMain(int frames) {
    for (int i = 0; i < frames; ++i) {
      world.Step(1.0f / 60);
      if (engine::SceneManager::Of(world).ActiveScene() == "Main") return true;
    }
    return false;
  }
  engine::World world;
  std::filesystem::path dir;
  GameManager* gm = nullptr;
  engine::Event<> continued;
  int consentOpened = 0;
};

}  // namespace

TEST_F(SplashTest, WithConsentTheNextSceneActivatesAfterTheFade) {
  gm->GetUserData().isAgree = true;
  MakeSplash();
  double start = engine::Time::Of(world).Elapsed();
  ASSERT_TRUE(RunUntilMain(300));
  EXPECT_GE(engine::Time::Of(world).Elapsed() - start, 1.0) << "the cover fades in for 1 s first";
  EXPECT_EQ(consentOpened, 0);
}

TEST_F(SplashTest, WithoutConsentItWaitsForTheConsentScreen) {
  MakeSplash();
  EXPECT_FALSE(RunUntilMain(300));
  EXPECT_EQ(consentOpened, 1);
  continued.Raise();
  // Consent is set and saved inside the event itself, since no frame has run since the raise.
  EXPECT_TRUE(gm->GetUserData().isAgree);
  EXPECT_TRUE(GameUtility::LoadPlayerData().isAgree) << "consent is saved";
  ASSERT_TRUE(RunUntilMain(60));
}
