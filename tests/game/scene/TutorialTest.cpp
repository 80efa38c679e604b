// The first level's guided board phase, in the real main scene.
#include <gtest/gtest.h>

#include "engine/ui/UiBot.h"
#include "game/board/TutorialManager.h"
#include "game/board/TutorialUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "tests/game/scene/MainSceneHarness.h"

using scenetest::MainSceneHarness;

namespace {

// Plays the guided buy, merge and fight steps of level 1 in the main scene and checks what each
// one shows, blocks and ends on. OpenLevel1 saves the profile, hooks the four step signals and
// opens the scene, so it comes before any use of the router, the panel or the board. Each signal
// adds its digit to `steps`, which thereby shows order and repeats: "12" means the buy step is
// over and the merge step is still running. Clicks are aimed either at an object or at a named
// button's centre on the screen.
class TutorialTest : public ::testing::Test {
 protected:
  // Level 1 of a player who has given consent; `firstInGame` as given.
  void OpenLevel1(bool firstInGame) {
    h.WriteProfile(1, {});
    UserData d = GameUtility::LoadPlayerData();
    // The written profile is loaded and saved again with this one flag changed, so the rest of it
    // stays as WriteProfile left it.
    d.firstInGame = firstInGame;
    ASSERT_TRUE(GameUtility::SavePlayerData(d));
    // Ahead of the router, so the order is the order the steps are raised in.
    h.onWorld = [this](engine::World& w) {
      subs += TutorialManager::EndStep1(w).Subscribe([this] { steps += "1"; });
      subs += TutorialManager::EndStep2(w).Subscribe([this] { steps += "2"; });
      subs += TutorialManager::EndStep3(w).Subscribe([this] { steps += "3"; });
      subs += TutorialManager::EndStep4(w).Subscribe([this] { steps += "4"; });
    };
    // Last, because the saved profile and the `onWorld` hook must be in place when the world is
    // made.
    h.Open();
  }
  // Dereferenced unchecked, so it is only for use once the scene is open; Panel() rests on it too.
  GamePlayUIController& Router() { return *GamePlayUIController::Instance(*h.world); }
  TutorialUIHandler& Panel() { return *Router().tutorialUIHandler; }
  // A tap at the button's place on the screen; the click lands in the second frame.
  void Press(engine::GameObject* holder) {
    std::string why;
    ASSERT_TRUE(engine::ui::UiBot::Press(*holder, &why)) << why;
    h.Step(2);
  }
  // Success does not mean the named button answered: ExpectTheHomeButtonsCovered needs it for
  // buttons that lie under the panel as well.
  void Tap(const std::string& name) { ASSERT_TRUE(h.TapCentre(name)) << name; }
  // Names come in AllScreens() order, so two lists are equal when the same screens are open.
  std::vector<std::string> OpenScreens() const {
    std::vector<std::string> open;
    for (UIScreen* s : GamePlayUIController::Instance(*h.world)->AllScreens())
      if (s->IsOpen()) open.push_back(s->gameObject().Name());
    return open;
  }
  // In a step under the dark panel: the start screen's buttons beside the tutorial's copy take no tap.
  void ExpectTheHomeButtonsCovered() {
    // Taken once before the loop, so every tap is held against the state at the start. Money is
    // compared too, since a purchase need not open a screen.
    const std::vector<std::string> before = OpenScreens();
    const double money = GameManager::Instance(*h.world)->PlayerMoney();
    for (const char* name : {"DailyRewardBtn", "DictionaryBtn", "GiftBoxBtn", "HomeSettingBtn", "SpinBtn",
                             "RewardWeekBtn", "RewardAdsBtn", "BuyWarriorBtn", "FightBtn"}) {
      // A button that is not there is skipped, so a test that counts on certain ones has to assert
      // them first.
      if (!engine::ui::UiBot::FindUiObject(*h.world, name)) continue;
      Tap(name);
      EXPECT_EQ(OpenScreens(), before) << "a tap on " << name << " went through the dark panel";
      EXPECT_EQ(GameManager::Instance(*h.world)->PlayerMoney(), money) << name;
    }
  }

  MainSceneHarness h;
  // Declared after `h`, so the subscriptions are destroyed before the harness and its world.
  engine::Subscriptions subs;
  std::string steps;
};

TEST_F(TutorialTest, AReturningPlayerOnLevelOneGetsNoTutorial) {
  OpenLevel1(false);
  EXPECT_EQ(GameManager::gameStates, GameStates::Simple);
  EXPECT_FALSE(Router().blackPanel->ActiveSelf());
  EXPECT_FALSE(Panel().buyMeleeBtn->ActiveSelf());
}

TEST_F(TutorialTest, TheBuyStepShowsOnlyTheWarriorCopyAndBlocksDrags) {
  OpenLevel1(true);
  ASSERT_EQ(GameManager::gameStates, GameStates::Tutorial);
  EXPECT_TRUE(Router().blackPanel->ActiveSelf());
  EXPECT_TRUE(Panel().buyMeleeBtn->ActiveSelf());
  EXPECT_TRUE(Panel().handImg->ActiveSelf());
  EXPECT_FALSE(Panel().buyRangeBtn->ActiveSelf());
  EXPECT_FALSE(Panel().fightBtn->ActiveSelf());
  // Not the button checked above: the panel and the start screen each have a `buyMeleeBtn`, and
  // the tutorial shows its own in place of the other.
  EXPECT_FALSE(Router().gameStartUIHandler->buyMeleeBtn->ActiveSelf()) << "the start screen's own buttons hide";
  EXPECT_FALSE(h.Board().CanDrag());
}

// Without the money for it, the warrior's click still ends the buy step.
TEST_F(TutorialTest, TheWarriorClickWithoutMoneyStillLeadsToTheMergeStep) {
  OpenLevel1(true);
  GameManager::Instance(*h.world)->SetPlayerMoney(0);
  Press(Panel().buyMeleeBtn);
  h.Step(3);
  // One click raises both signals, the end of step 1 and of step 2, although nothing could be paid
  // for.
  EXPECT_EQ(steps, "12");
  EXPECT_EQ(h.Heroes(), (scenetest::Layout{{{2, 2}, "Hero_M_Lv1"}})) << "nothing was bought";
  EXPECT_TRUE(Router().isInMergeStep);
  EXPECT_TRUE(h.Board().CanDrag());
  // The merge is a drag on the board, so the dark panel has to be out of the way for this step.
  EXPECT_FALSE(Router().blackPanel->ActiveSelf());
  EXPECT_TRUE(Router().hand->ActiveSelf());
  EXPECT_TRUE(Router().vector->ActiveSelf());
}

TEST_F(TutorialTest, OnlyAWarriorOfLevelTwoEndsTheMergeStep) {
  OpenLevel1(true);
  GameManager::Instance(*h.world)->SetPlayerMoney(0);
  Press(Panel().buyMeleeBtn);
  h.Step(3);
  // Two equal archers side by side; dragging (0, 0) onto (1, 0) leaves one of level 2 on the cell
  // it was dropped on.
  h.Board().CreateChar("Hero_R_Lv1", 0, 0, MatchManager::kHeroLayer);
  h.Board().CreateChar("Hero_R_Lv1", 1, 0, MatchManager::kHeroLayer);
  h.Step(3);
  h.Drag(0, 0, 1, 0);
  h.Step(3);
  EXPECT_EQ(h.Heroes().at({1, 0}), "Hero_R_Lv2");
  EXPECT_EQ(steps, "12") << "an archer merge does not end the step";
  // The new archer's preview opened; it is closed before the next drag.
  if (UIScreen* preview = Router().previewNewHeroUIHandler) preview->TurnOff();
  h.Step(60);
  // The archer merge emptied (0, 0), so a warrior can be put there and dragged onto the opening
  // one at (2, 2): two of level 1 make the level 2 that ends the step.
  h.Board().CreateChar("Hero_M_Lv1", 0, 0, MatchManager::kHeroLayer);
  h.Step(3);
  h.Drag(0, 0, 2, 2);
  h.Step(3);
  EXPECT_EQ(steps, "123");
  EXPECT_TRUE(Panel().fightBtn->ActiveSelf());
  EXPECT_TRUE(Router().blackPanel->ActiveSelf());
  EXPECT_FALSE(Router().hand->ActiveSelf());

  Press(Panel().fightBtn);
  EXPECT_EQ(steps, "1234");
  EXPECT_TRUE(GameManager::Instance(*h.world)->isStarted);
  EXPECT_EQ(GameManager::gameStates, GameStates::Simple);
  EXPECT_FALSE(Router().blackPanel->ActiveSelf());
}

// Real taps at screen positions: under the dark panel only the tutorial's own copy answers.
TEST_F(TutorialTest, TheDarkPanelCatchesEveryTapButTheTutorialCopy) {
  OpenLevel1(true);
  h.Step(60);
  for (const char* name : {"DailyRewardBtn", "DictionaryBtn", "HomeSettingBtn"})
    ASSERT_NE(engine::ui::UiBot::FindUiObject(*h.world, name), nullptr) << name << " is on the start screen";
  ExpectTheHomeButtonsCovered();
  EXPECT_EQ(steps, "");
  EXPECT_EQ(h.Heroes(), (scenetest::Layout{{{2, 2}, "Hero_M_Lv1"}}));

  // The money is left as the profile gave it, so this time the click buys as well as ending the
  // step.
  Tap("TutorialBuyMeleeBtn");
  EXPECT_EQ(steps, "12");
  EXPECT_EQ(h.Heroes().size(), 2u) << "the copy bought the warrior";
  const auto heroes = h.Heroes();
  // The test does not fix where the bought warrior lands; of the two heroes it is the one not on
  // (2, 2).
  auto other = std::find_if(heroes.begin(), heroes.end(), [](auto& e) { return e.first != std::pair{2, 2}; });
  h.Drag(other->first.first, other->first.second, 2, 2);
  h.Step(30);
  ASSERT_EQ(steps, "123");
  if (UIScreen* preview = Router().previewNewHeroUIHandler) preview->TurnOff();
  h.Step(60);
  // Once more in the fight step, where the start screen's own FightBtn must not begin the battle.
  ExpectTheHomeButtonsCovered();
  EXPECT_EQ(steps, "123");
  EXPECT_FALSE(GameManager::Instance(*h.world)->isStarted);

  Tap("TutorialFightBtn");
  EXPECT_EQ(steps, "1234");
  EXPECT_TRUE(GameManager::Instance(*h.world)->isStarted);
}

}  // namespace
