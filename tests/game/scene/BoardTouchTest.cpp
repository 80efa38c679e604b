// Touches on the board of the real main scene, as a returning player's on a retried level 21, in portrait
// and landscape: no screen catches a touch meant for a hero cell, and visible buttons still do.
#include <gtest/gtest.h>

#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "tests/game/scene/MainSceneHarness.h"

using scenetest::Layout;
using scenetest::MainSceneHarness;

namespace {

struct Window {
  int w, h;
};

class BoardTouchTest : public ::testing::TestWithParam<Window> {
 protected:
  void SetUp() override {
    h.screenWidth = GetParam().w;
    h.screenHeight = GetParam().h;
  }
  // A finger held on the cell: is it over the interface, as the board asks before a pick-up?
  bool HeldOverInterface(int x, int y) {
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Began, h.CellPoint(x, y));
    h.Step();
    const bool over = GameManager::IsPointerOverUIElement(*h.world);
    engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Ended, h.CellPoint(x, y));
    h.Step();
    return over;
  }
  MainSceneHarness h;
};

TEST_P(BoardTouchTest, AHeroIsPickedUpAndDroppedOnEveryHeroCell) {
  h.WriteProfile(21, {{"Hero_M_Lv3", 0, 0}});
  h.Open();
  h.Step(60);  // the board's screens settled
  // The hero walks every hero cell, row by row, picked up where it stands and dropped on the next.
  int fromX = 0, fromY = 0;
  for (int y = 0; y < MatchManager::kHeroRows; ++y)
    for (int i = 0; i < MatchManager::kColumns; ++i) {
      const int x = y % 2 ? MatchManager::kColumns - 1 - i : i;
      if (x == fromX && y == fromY) continue;
      EXPECT_FALSE(HeldOverInterface(fromX, fromY)) << "cell " << fromX << "," << fromY;
      h.Drag(fromX, fromY, x, y);
      EXPECT_EQ(h.Heroes(), (Layout{{{x, y}, "Hero_M_Lv3"}})) << "from " << fromX << "," << fromY << " to " << x << "," << y;
      fromX = x, fromY = y;
    }

  // A visible button is over the interface.
  engine::GameObject* fight = GamePlayUIController::Instance(*h.world)->gameStartUIHandler->fightBtn;
  ASSERT_NE(fight, nullptr);
  const auto r = fight->GetComponent<engine::ui::RectTransform>()->ScreenRect();
  EXPECT_TRUE(engine::ui::EventSystem::Of(*h.world).IsOverInterface({r.x + r.width / 2, r.y + r.height / 2}));

  // Mid-battle nothing covers the hero cells either.
  GamePlayUIController::Instance(*h.world)->gameStartUIHandler->StartBtn();
  h.Step(120);
  ASSERT_TRUE(GameManager::Instance(*h.world)->isStarted);
  for (int y = 0; y < MatchManager::kHeroRows; ++y)
    for (int x = 0; x < MatchManager::kColumns; ++x)
      EXPECT_FALSE(engine::ui::EventSystem::Of(*h.world).IsOverInterface(h.CellPoint(x, y))) << "cell " << x << "," << y;
}

TEST_P(BoardTouchTest, TheJoystickSteersInTheRunPhase) {
  h.skipRun = false;
  h.WriteProfile(21, {{"Hero_M_Lv3", 0, 0}});
  h.Open();
  h.Step(30);
  engine::GameObject* area = h.world->Find("RunJoystick");
  ASSERT_NE(area, nullptr);
  auto* stick = area->GetComponent<engine::ui::Joystick>();
  ASSERT_NE(stick, nullptr);
  const engine::Vec2 c{GetParam().w * 0.5f, GetParam().h * 0.4f};
  engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Began, c);
  h.Step();
  engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Moved, c + engine::Vec2{80, 0});
  h.Step();
  EXPECT_TRUE(stick->IsHeld());
  EXPECT_GT(stick->Horizontal(), 0.5f);
  engine::Input::Of(*h.world).InjectPointer(0, engine::TouchPhase::Ended, c + engine::Vec2{80, 0});
  h.Step();
}

INSTANTIATE_TEST_SUITE_P(Windows, BoardTouchTest, ::testing::Values(Window{540, 960}, Window{1280, 720}),
                         [](const auto& i) { return std::to_string(i.param.w) + "x" + std::to_string(i.param.h); });

}  // namespace
