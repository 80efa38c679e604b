// The spin wheel's labels as a player reads them, in a tall phone window and a wide desktop one: the
// segments' amounts, the hero segment, and the reward panel over the wheel with a coin prize or a hero and
// its level. No two texts run into each other.
#include <gtest/gtest.h>

#include <string>

#include "game/rewards/HeroPortrait.h"
#include "game/rewards/SpinSlot.h"
#include "game/rewards/SpinUIHandler.h"
#include "tests/game/scene/TextBoxes.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::ScreensScene;

std::string Faults(ScreensScene& s, const char* when) {
  std::string out;
  engine::GameObject* ui = s.h.world->Find("SpinUI");
  if (!ui) return std::string(when) + ": the wheel is not up\n";
  for (const std::string& c : scenetest::Collisions(scenetest::InkBoxes(*ui))) out += std::string(when) + ": " + c + "\n";
  return out;
}

TEST(SpinLabels, NoTwoTextsOnTheWheelOrItsRewardRunIntoEachOther) {
  for (screentest::Window window : screentest::kWindows) {
    SCOPED_TRACE(window.Name());
    ScreensScene s;
    s.SetWindow(window);
    s.Reach(screentest::Phase::Board);
    s.Press("SpinBtn");
    s.StepSeconds(1.5);
    auto* spin = static_cast<SpinUIHandler*>(s.Router().spinUIHandler);
    ASSERT_TRUE(spin->IsOpen());
    // The hero segment is one (its cell on the board is free), the others pay coins.
    int heroes = 0;
    for (SpinSlot* slot : spin->spinSlots) heroes += slot->rewardType == RewardTypes::Item;
    EXPECT_EQ(heroes, 1);
    std::string faults = Faults(s, "the wheel");
    // A hero won: its figure and its level over the wheel, then a coin prize the same way.
    spin->OnSpinTest();
    s.StepSeconds(spin->spinSeconds + 0.6);
    faults += Faults(s, "the hero popping up");
    s.StepSeconds(1);
    ASSERT_TRUE(spin->newHero->gameObject().ActiveInHierarchy());
    ASSERT_NE(spin->newHero->levelTxt, nullptr);
    EXPECT_EQ(spin->newHero->levelTxt->GetText().rfind("Lv ", 0), 0u) << "the hero wears its level";
    faults += Faults(s, "the hero won");
    s.StepSeconds(3);
    s.Press("SpinClaimBtn");
    s.StepSeconds(2);
    s.Press("SpinWheelBtn");
    s.StepSeconds(spin->spinSeconds + 0.6);
    faults += Faults(s, "the prize popping up");
    s.StepSeconds(1);
    faults += Faults(s, "the prize won");
    EXPECT_EQ(faults, "");
  }
}

}  // namespace
