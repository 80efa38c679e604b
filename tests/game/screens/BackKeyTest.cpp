// The phone's back key (Escape) on every screen: it closes the topmost closable panel as its close button
// would, leaves alone what has no close or holds a reward not yet claimed, and toggles the pause only on
// the plain board or in a battle, never beneath another screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/run/ZuboMasterManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/RunnerUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/services/PopupController.h"
#include "game/services/GameUtils.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::Phase;
using screentest::ScreensScene;

// Checks the back key against a table of screens, then against a popup. For each row the table
// test builds a new ScreensScene, reaches the row's phase, opens the screen, presses Escape and
// looks at which screens are open afterwards. A row without an opener has its screen found by name
// and turned on by the test itself. A Pauses row gets a second press, which has to close the pause
// again and leave the screen beneath open.
enum class Back { Closes, Nothing, Pauses };

struct BackCase {
  // With a null `open` this must be the object's exact name. Otherwise it is only a label, as in
  // "EndGameUI won" and "EndGameUI lost", which are one screen in two phases.
  const char* screen;  // what stands on top
  Phase phase;
  Back back;
  std::function<UIScreen*(ScreensScene&)> open;  // opens it as play would; null: the named screen's TurnOn
};

// Null when no screen has the name, which the table test reports as a failure of that row.
UIScreen* Named(ScreensScene& s, const std::string& name) {
  for (UIScreen* screen : s.Router().AllScreens())
    if (screen->gameObject().Name() == name) return screen;
  return nullptr;
}

// For screens the phase itself brings up: nothing is opened, they only get a second to appear.
UIScreen* Already(ScreensScene& s, UIScreen* screen) {
  s.StepSeconds(1);
  return screen;
}

const BackCase kCases[] = {
    {"RunnerUI", Phase::Run, Back::Nothing, [](ScreensScene& s) { return Already(s, s.Router().runnerUIHandler); }},
    {"LoseRunnerUI", Phase::Run, Back::Nothing,
     [](ScreensScene& s) {
       // Raises the obstacle signal instead of steering the master into one, then waits for the
       // lose screen to follow.
       ZuboMasterManager::OnZuboMasterTriggerObstacle(*s.h.world).Raise();
       s.StepSeconds(2.5);
       return s.Router().loseRunnerUIHandler;
     }},
    {"PrivacyPolicyUI", Phase::Run, Back::Nothing, nullptr},
    {"ErrorNetworkUI", Phase::Run, Back::Closes, nullptr},
    {"GameStartUI", Phase::Board, Back::Pauses, [](ScreensScene& s) { return Already(s, s.Router().gameStartUIHandler); }},
    {"DailyRewardUI", Phase::Board, Back::Closes, nullptr},
    {"RewardWeekUI", Phase::Board, Back::Closes, nullptr},
    {"SpinUI", Phase::Board, Back::Closes, nullptr},
    {"DictionaryUI", Phase::Board, Back::Closes, nullptr},
    {"PreviewNewHeroUI", Phase::Board, Back::Closes, nullptr},
    {"BonusPackUI", Phase::Board, Back::Closes, nullptr},
    {"SettingUI", Phase::Board, Back::Closes, nullptr},
    {"InGameUI", Phase::Battle, Back::Pauses, [](ScreensScene& s) { return Already(s, s.Router().inGameUIHandler); }},
    {"PlayPauseUI", Phase::Battle, Back::Closes,
     [](ScreensScene& s) {
       s.Router().PlayPauseUiOpen();
       return s.Router().playPauseUIHandler;
     }},
    {"EndGameUI won", Phase::Won, Back::Nothing, [](ScreensScene& s) { return Already(s, s.Router().endGameUIHandler); }},
    {"EndGameUI lost", Phase::Lost, Back::Nothing, [](ScreensScene& s) { return Already(s, s.Router().endGameUIHandler); }},
    {"OpenChestUI", Phase::Won, Back::Nothing,
     [](ScreensScene& s) {
       s.Router().OpenChestUiOpen();
       return s.Router().openChestUIHandler;
     }},
};

// Down and up are injected a frame apart so the game sees a press. Without the release the key
// would stay held, and the second press of a Pauses row would not be a new one.
void PressBack(ScreensScene& s) {
  engine::Input::Of(*s.h.world).InjectKey(engine::Key::Escape, true);
  s.h.Step();
  engine::Input::Of(*s.h.world).InjectKey(engine::Key::Escape, false);
  s.StepSeconds(1);
}

TEST(BackKey, EachScreenClosesStaysOrPausesAsItsTableRowSays) {
  for (const BackCase& c : kCases) {
    SCOPED_TRACE(c.screen);
    // A new scene for each row, so no open panel or spent money carries over to the next.
    ScreensScene s;
    s.Reach(c.phase);
    UIScreen* screen = c.open ? c.open(s) : Named(s, c.screen);
    ASSERT_NE(screen, nullptr);
    if (!c.open) screen->TurnOn();
    s.StepSeconds(1.5);
    // Without this a Closes row would pass on a screen that had never opened.
    ASSERT_TRUE(screen->IsOpen());
    GamePlayUIController* router = &s.Router();
    // Coins still flying are added because they may land during the second after the press: 100
    // held and 20 in flight become 120 and 0, and the sum stays 120.
    const double money = GameManager::Instance(*s.h.world)->PlayerMoney() + GameManager::Instance(*s.h.world)->CoinsInFlight();
    UIScreen* pause = router->playPauseUIHandler;
    PressBack(s);
    // Fatal, because `screen` and `pause` were taken from this router and are read below.
    ASSERT_EQ(GamePlayUIController::Instance(*s.h.world), router) << "the level was not started again";
    if (c.phase != Phase::Battle) {  // hits on monsters pay as the battle goes on
      EXPECT_EQ(GameManager::Instance(*s.h.world)->PlayerMoney() + GameManager::Instance(*s.h.world)->CoinsInFlight(), money);
    }
    switch (c.back) {
      case Back::Closes:
        // In the PlayPauseUI row `screen` and `pause` are the same object, so both checks ask
        // whether the pause has closed.
        EXPECT_FALSE(screen->IsOpen());
        EXPECT_FALSE(pause->IsOpen()) << "nothing opens beneath";
        break;
      case Back::Nothing:
        EXPECT_TRUE(screen->IsOpen());
        EXPECT_FALSE(pause->IsOpen()) << "nothing opens beneath";
        break;
      case Back::Pauses:
        EXPECT_TRUE(pause->IsOpen());
        PressBack(s);
        EXPECT_FALSE(pause->IsOpen()) << "and the back key closes it again";
        EXPECT_TRUE(screen->IsOpen());
        break;
    }
  }
}

// A popup over the board closes as its X would; one without a close stays.
TEST(BackKey, APopupClosesWithItsCloseAndOnlyIt) {
  ScreensScene s;
  s.Reach(Phase::Board);
  PopupController* p = GameUtils::ShowDialog(*s.h.world, PopupType::RATE);
  s.StepSeconds(1);
  ASSERT_NE(p->Shown(), nullptr);
  PressBack(s);
  // Asked of the world again, not through `p`, since the controller is expected to be gone.
  EXPECT_EQ(s.h.world->FindObjectOfType<PopupController>(), nullptr) << "closed";
  // On the plain board the same key opens the pause, as the GameStartUI row has it; here the popup
  // must use up the press.
  EXPECT_FALSE(s.Router().playPauseUIHandler->IsOpen());
  EXPECT_TRUE(s.Router().gameStartUIHandler->IsOpen());
}

}  // namespace
