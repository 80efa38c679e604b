// Every screen the router opens, in a tall phone window and a wide desktop one: no two of its texts run
// into each other.
#include <gtest/gtest.h>

#include <string>

#include "tests/game/scene/TextBoxes.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::Phase;
using screentest::ScreensScene;

struct ScreenCase {
  const char* name;
  Phase phase;
};
// Each screen is paired with the phase the scene must be in before it is opened. With two windows,
// the 15 entries make 30 scenes.
const ScreenCase kScreens[] = {
    {"RunnerUI", Phase::Run},         {"LoseRunnerUI", Phase::Run},     {"ErrorNetworkUI", Phase::Run},
    {"GameStartUI", Phase::Board},    {"DailyRewardUI", Phase::Board},  {"RewardWeekUI", Phase::Board},
    {"SpinUI", Phase::Board},         {"DictionaryUI", Phase::Board},   {"PreviewNewHeroUI", Phase::Board},
    {"BonusPackUI", Phase::Board},    {"SettingUI", Phase::Board},      {"InGameUI", Phase::Battle},
    {"PlayPauseUI", Phase::Battle},   {"EndGameUI", Phase::Won},        {"OpenChestUI", Phase::Won},
};

TEST(ScreenTexts, NoTwoTextsOfAScreenRunIntoEachOther) {
  // Collisions are gathered over all windows and screens and compared once at the end, so one run
  // lists every clash.
  std::string faults;
  for (screentest::Window window : screentest::kWindows)
    for (const ScreenCase& c : kScreens) {
      // A new scene for each pair keeps one screen's state from the next. The window must be set
      // before Reach, which opens the scene.
      ScreensScene s;
      s.SetWindow(window);
      s.Reach(c.phase);
      UIScreen* screen = nullptr;
      for (UIScreen* u : s.Router().AllScreens())
        if (u->gameObject().Name() == c.name) screen = u;
      ASSERT_NE(screen, nullptr) << c.name;
      // Reach already leaves some screens open, such as the end screen after a win, so only a
      // closed one is turned on.
      if (!screen->IsOpen()) screen->TurnOn();
      s.StepSeconds(3);
      for (const std::string& why : scenetest::Collisions(scenetest::InkBoxes(screen->gameObject())))
        faults += std::string(c.name) + " at " + window.Name() + ": " + why + "\n";
    }
  EXPECT_EQ(faults, "");
}

}  // namespace
