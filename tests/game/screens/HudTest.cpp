// The start screen, the battle HUD, the pause menu, the speed button and the floating coin text, driven
// through their buttons in the real main scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/combat/CharacterStats.h"
#include "game/scenes/MeteoriteSkill.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/screens/AddMoneyTxt.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/InGameUIHandler.h"
#include "game/screens/PlayPauseUIHandler.h"
#include "game/screens/TimeController.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::ScreensScene;

// The money goes in through a second load and save because the profile writer is given only the
// level and the heroes here. Both writes come before Open, which builds the scene from the saved
// profile. A failed save ends only this helper: an ASSERT returns from the function it stands in,
// so the calling test would go on without an opened scene.
void OpenAt(ScreensScene& s, int level, double money = 500) {
  s.h.WriteProfile(level, {{"Hero_M_Lv1", 2, 2}});
  UserData d = GameUtility::LoadPlayerData();
  d.playerMoney = money;
  ASSERT_TRUE(GameUtility::SavePlayerData(d));
  s.Open();
}

TEST(StartScreen, BuyThenFightFromTheButtonsAndTheBattleHudTakesOver) {
  ScreensScene s;
  OpenAt(s, 2);
  GameStartUIHandler* start = s.Router().gameStartUIHandler;
  ASSERT_TRUE(start->IsOpen());
  EXPECT_EQ(start->levelIndex->GetText(), "Level 2");
  EXPECT_EQ(s.Router().moneyTxt->GetText(), "500");
  EXPECT_EQ(start->currentMapTxt->GetText(), "Meadow") << "the arena icons arrive though the screen was hidden";
  s.Press("BuyWarriorBtn");
  s.h.Step(2);
  // One hero comes from the profile and one from the purchase. The warrior costs 200 here, which
  // takes the 500 coins down to 300.
  EXPECT_EQ(s.h.Board().herosInMatch.size(), 2u);
  EXPECT_EQ(GameManager::Instance(*s.h.world)->PlayerMoney(), 300);
  EXPECT_EQ(s.Router().moneyTxt->GetText(), "300");
  EXPECT_FALSE(s.Sounds(GameConfigs::CLICK_KEY).empty()) << "every button clicks";
  s.Press("FightBtn");
  EXPECT_TRUE(GameManager::Instance(*s.h.world)->isStarted);
  EXPECT_TRUE(s.Router().inGameUIHandler->IsOpen());
  // The board's buttons stay in sight while the battle begins, but a tap on them buys nothing.
  EXPECT_TRUE(start->buyMeleeBtn->ActiveInHierarchy());
  // The tap goes to the button's place on the screen. The purchase count must stay at the 1 bought
  // before the fight, and the board at two heroes.
  ASSERT_TRUE(s.h.TapCentre("BuyWarriorBtn", 2));
  EXPECT_EQ(GameManager::Instance(*s.h.world)->GetUserData().wasBoughtWarrior, 1);
  EXPECT_EQ(s.h.Board().herosInMatch.size(), 2u);
  s.h.Step();
  EXPECT_TRUE(s.OnScreen("MeteoriteSkill"));
  auto* meteor = engine::ui::UiBot::FindUiObject(*s.h.world, "MeteoriteSkill")->GetComponent<MeteoriteSkill>();
  EXPECT_EQ(meteor->amountTxt->GetText(), "10");
  s.Press("MeteoriteSkill");
  EXPECT_EQ(GameManager::Instance(*s.h.world)->NumMeteoriteSkill(), 9);
  s.StepSeconds(4.2);  // 4.5 s of game time at the speed of 1.1 the level starts with
  EXPECT_TRUE(start->IsOpen()) << "the start screen stays 5 s after the fight button";
  EXPECT_TRUE(start->fightBtn->ActiveInHierarchy());
  // In all 5.2 s of frames have now passed since the fight, about 5.7 s of game time at 1.1, so
  // the 5 s are over.
  s.StepSeconds(1);
  EXPECT_FALSE(start->gameObject().ActiveSelf());
}

// The profile is at level 1, whose start screen leaves out three entry buttons that level 3 shows.
// The fight must still open the battle HUD, only without the two skill buttons.
TEST(StartScreen, TheFirstLevelHidesTheExtrasAndTheSkills) {
  ScreensScene s;
  OpenAt(s, 1);
  GameStartUIHandler* start = s.Router().gameStartUIHandler;
  EXPECT_FALSE(start->rewardAds->ActiveSelf());
  EXPECT_FALSE(start->rewardWeek->ActiveSelf());
  EXPECT_FALSE(start->spinBtn->ActiveSelf());
  s.Press("FightBtn");
  s.h.Step(2);
  EXPECT_TRUE(s.Router().inGameUIHandler->IsOpen());
  // Their drop shadows leave with them.
  for (const char* name : {"MeteoriteSkill", "ElectricBallSkill", "MeteoriteSkillShadow", "ElectricBallSkillShadow"})
    EXPECT_FALSE(s.OnScreen(name)) << name;
}

TEST(StartScreen, EveryRewardActivityHasItsEntryButton) {
  ScreensScene s;
  OpenAt(s, 3);
  for (const char* name : {"SpinBtn", "RewardWeekBtn", "DictionaryBtn", "DailyRewardBtn", "GiftBoxBtn", "RewardAdsBtn"})
    EXPECT_TRUE(s.OnScreen(name)) << name;
}

TEST(StartScreen, EachThingWearsItsOwnIconAndTheDailyCardsTheirSkills) {
  ScreensScene s;
  OpenAt(s, 3);
  // Looks up the named child of a named button and returns the shape its image draws. A missing
  // holder, child or image records a failure and gives None, so the test goes on to check the
  // rest.
  auto icon = [&](const char* holder, const char* child) {
    engine::GameObject* go = engine::ui::UiBot::FindUiObject(*s.h.world, holder);
    engine::Transform* t = go ? go->transform().Find(child) : nullptr;
    auto* img = t ? t->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    EXPECT_NE(img, nullptr) << holder << "/" << child;
    return img ? img->shape : engine::ui::SpriteShape::None;
  };
  struct Entry { const char* holder; const char* child; };
  const Entry entries[] = {{"DailyRewardBtn", "DailyRewardBtnIcon"}, {"SpinBtn", "SpinBtnIcon"},
                           {"RewardWeekBtn", "RewardWeekBtnIcon"},   {"DictionaryBtn", "DictionaryBtnIcon"},
                           {"GiftBoxBtn", "GiftBoxBtnIcon"},         {"RewardAdsBtn", "RewardAdsBtnIcon"},
                           {"BuyWarriorBtn", "Icon"},                {"BuyArcherBtn", "Icon"}};
  // Maps each shape to the first button found wearing it. Emplace leaves an existing entry alone
  // and returns false in second, so on a clash seen[shape] still names the earlier button in the
  // message.
  std::map<engine::ui::SpriteShape, std::string> seen;
  for (const Entry& e : entries) {
    const auto shape = icon(e.holder, e.child);
    EXPECT_TRUE(seen.emplace(shape, e.holder).second)
        << e.holder << " wears the icon of " << seen[shape] << ": " << engine::ui::SpriteShapeName(shape);
  }
  // The daily cards: a hero as the heroes button, the skill charges as the battle's skill buttons.
  const auto heroes = icon("DictionaryBtn", "DictionaryBtnIcon");
  s.Press("DailyRewardBtn");
  s.h.Step(2);
  const auto coinCard = icon("DailyCardBack0", "DailyCardBack0Icon");
  const auto heroCard = icon("DailyCardBack1", "DailyCardBack1Icon");
  const auto meteorCard = icon("DailyCardBack2", "DailyCardBack2Icon");
  const auto ballCard = icon("DailyCardBack3", "DailyCardBack3Icon");
  EXPECT_EQ(heroCard, heroes) << "a hero reward looks like the heroes' button";
  // Both skill cards need a shape that none of the eight start screen buttons uses, and not one of
  // the four basic shapes either.
  for (auto shape : {meteorCard, ballCard}) {
    EXPECT_EQ(seen.count(shape), 0u) << engine::ui::SpriteShapeName(shape);
    for (auto plain : {engine::ui::SpriteShape::Circle, engine::ui::SpriteShape::Star, engine::ui::SpriteShape::Heart,
                       engine::ui::SpriteShape::Chest})
      EXPECT_NE(shape, plain) << "a skill's charge is more than a plain " << engine::ui::SpriteShapeName(plain);
  }
  EXPECT_NE(meteorCard, ballCard);
  EXPECT_NE(coinCard, ballCard);
  // In the battle the skill buttons show what the cards give.
  s.Press("DailyCloseBtn");
  s.h.Step(30);
  s.Press("FightBtn");
  s.h.Step(2);
  // The shapes read from the cards before the fight are compared with the battle buttons' own, so
  // changing an icon in one place only fails here.
  EXPECT_EQ(icon("MeteoriteSkill", "Icon"), meteorCard);
  EXPECT_EQ(icon("ElectricBallSkill", "Icon"), ballCard);
}

// One launch of the start screen: the level in the profile, whether the game before it was lost,
// and whether the warning should be seen and heard.
struct BossCase {
  int level;
  bool lostBefore;
  bool warning;
};

class BossWarning : public ::testing::TestWithParam<BossCase> {};

TEST_P(BossWarning, ShowsOnEveryTenthLevel) {
  const BossCase& c = GetParam();
  ScreensScene s;
  s.h.WriteProfile(c.level, {{"Hero_M_Lv1", 2, 2}});
  // The loss flag lives on the game manager and is not among the profile values written above, so
  // it is set through the callback handed to Open.
  s.Open([&] { GameManager::Instance(*s.h.world)->lastGameIsLose = c.lostBefore; });
  s.StepSeconds(0.8);
  GameStartUIHandler* start = s.Router().gameStartUIHandler;
  EXPECT_EQ(start->warningGroup->gameObject().ActiveSelf(), c.warning);
  // The sound must play exactly once with the warning, and not at all without it.
  EXPECT_EQ(s.Sounds(GameConfigs::WARNING_KEY).size(), c.warning ? 1u : 0u);
  s.StepSeconds(3);
  EXPECT_FALSE(start->warningGroup->gameObject().ActiveSelf()) << "the warning goes by itself";
}

// Level 20 runs after a win and after a loss to show that the last result makes no difference.
// Levels 19 and 21 are the neighbours on either side that must stay quiet.
INSTANTIATE_TEST_SUITE_P(StartScreen, BossWarning,
                         ::testing::Values(BossCase{20, false, true}, BossCase{20, true, true},
                                           BossCase{19, false, false}, BossCase{21, true, false}),
                         [](const auto& info) {
                           // Test names must be unique and may hold only letters, digits and
                           // underscores. The two level 20 cases differ only by the suffix:
                           // Level20AfterAWin and Level20AfterALoss.
                           return "Level" + std::to_string(info.param.level) +
                                  (info.param.lostBefore ? "AfterALoss" : "AfterAWin");
                         });

TEST(SpeedButton, StartsAt1p1AndCycles1p2Then1p5Then1) {
  ScreensScene s;
  OpenAt(s, 2);
  s.Press("FightBtn");
  s.h.Step(2);
  auto* label = TimeController::Instance(*s.h.world)->speedScaleTxt;
  EXPECT_EQ(label->GetText(), "X1.1");
  EXPECT_FLOAT_EQ(engine::Time::Of(*s.h.world).TimeScale(), 1.1f);
  // The starting 1.1 is not part of the cycle: after 1 the next press gives 1.2. The fourth press
  // is there to show this wrap.
  const std::vector<std::pair<std::string, float>> presses = {{"X1.2", 1.2f}, {"X1.5", 1.5f}, {"X1", 1.0f}, {"X1.2", 1.2f}};
  for (const auto& [text, scale] : presses) {
    s.Press("SpeedBtn");
    EXPECT_EQ(label->GetText(), text);
    EXPECT_FLOAT_EQ(engine::Time::Of(*s.h.world).TimeScale(), scale);
    // The chosen speed is also written to the user data, not just to the clock and the label.
    EXPECT_FLOAT_EQ(GameManager::Instance(*s.h.world)->GetUserData().timeScale, scale);
  }
  // The next level starts at 1.1 again.
  s.Open();
  // The last press left 1.2 in the user data, so 1.1 here shows that a new level does not take up
  // the speed chosen before.
  EXPECT_FLOAT_EQ(engine::Time::Of(*s.h.world).TimeScale(), 1.1f);
  EXPECT_EQ(TimeController::Instance(*s.h.world)->speedScaleTxt->GetText(), "X1.1");
}

TEST(PauseMenu, StopsGameTimeAndResumeRestoresTheSpeed) {
  ScreensScene s;
  OpenAt(s, 2);
  s.Press("FightBtn");
  s.h.Step(2);
  s.Press("SpeedBtn");
  s.Press("SpeedBtn");  // 1.5
  s.Press("PauseBtn");
  PlayPauseUIHandler* pause = s.Router().playPauseUIHandler;
  EXPECT_TRUE(pause->IsOpen());
  // Elapsed is game time, which follows the time scale. The frames stepped below still run, so an
  // unchanged value means the scale is zero and not that the world stood still.
  const double t = engine::Time::Of(*s.h.world).Elapsed();
  s.StepSeconds(1);
  EXPECT_EQ(engine::Time::Of(*s.h.world).Elapsed(), t) << "nothing moves under the pause menu";
  EXPECT_TRUE(s.OnScreen("ResumeBtn"));
  EXPECT_FLOAT_EQ(pause->canvasGroup->Alpha(), 1.0f) << "the menu fades in on real time";
  s.Press("RestartBtn");  // no advertisement to pay with: nothing happens
  EXPECT_TRUE(pause->IsOpen());
  // Counted after the restart press, so that its click is not mistaken for one of the two that
  // resume makes.
  const size_t clicks = s.Sounds(GameConfigs::CLICK_KEY).size();
  s.Press("ResumeBtn");
  EXPECT_EQ(s.Sounds(GameConfigs::CLICK_KEY).size(), clicks + 2) << "the button's click and the menu's own";
  // The speed must come back as the 1.5 chosen before the pause, not as the level's starting 1.1
  // or a plain 1.
  EXPECT_FLOAT_EQ(engine::Time::Of(*s.h.world).TimeScale(), 1.5f);
  s.StepSeconds(1);
  EXPECT_FALSE(pause->gameObject().ActiveSelf());
  EXPECT_GT(engine::Time::Of(*s.h.world).Elapsed(), t);
}

// No fight is started here, so the key has to work on the start screen too.
TEST(PauseMenu, EscapeOpensAndClosesIt) {
  ScreensScene s;
  OpenAt(s, 2);
  PlayPauseUIHandler* pause = s.Router().playPauseUIHandler;
  for (bool open : {true, false}) {
    // The key goes down for one frame and up for the next. Without the release the second round
    // would not be a new press, and the menu would not close.
    engine::Input::Of(*s.h.world).InjectKey(engine::Key::Escape, true);
    s.h.Step();
    engine::Input::Of(*s.h.world).InjectKey(engine::Key::Escape, false);
    s.h.Step();
    EXPECT_EQ(pause->IsOpen(), open);
  }
  s.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(engine::Time::Of(*s.h.world).TimeScale(), 1.1f);
}

TEST(FloatingCoinText, ShowsTheCoinsAHitEarned) {
  ScreensScene s;
  s.h.drawn = true;  // the text is a look
  OpenAt(s, 2);
  s.Press("FightBtn");
  s.h.Step();
  CharacterStats* monster = s.h.Board().monstersInMatch.front();
  const double before = GameManager::Instance(*s.h.world)->PlayerMoney();
  // A hit of 7 earns 7 coins, and the money is credited at once, with no frame stepped in between.
  monster->TakeDamege(7);
  EXPECT_EQ(GameManager::Instance(*s.h.world)->PlayerMoney(), before + 7);
  AddMoneyTxt* shown = nullptr;
  // The texts come from a pool, so idle ones may sit in the world as well. Only an active one can
  // be the text this hit raised.
  for (auto& o : s.h.world->Objects())
    if (auto* t = o->GetComponent<AddMoneyTxt>(); t && o->ActiveInHierarchy()) shown = t;
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->moneyTxt->text, "7");
  // Sends the same text off again with a larger sum to check the short form, 1500 as 1.5K. The
  // wait below therefore counts from this second flight.
  shown->SetUpAndFly({0, 4, 0}, 1500, 1);
  EXPECT_EQ(shown->moneyTxt->text, "1.5K");
  s.StepSeconds(1.1);
  EXPECT_FALSE(shown->gameObject().ActiveSelf()) << "back in the pool after its flight";
}

}  // namespace

namespace {

// The settings panel holds its rows evenly, with no empty stretch, whether or not resume and restart show:
// before the run (no run to resume) and during it, in a tall window and a wide one.
TEST(SettingsPanel, IsAsTallAsWhatItHoldsWithNoEmptyStretch) {
  // Each pairing of window and button state gets its own scene, so no panel is measured with a
  // layout left over from the round before.
  for (screentest::Window window : screentest::kWindows)
    for (bool buttons : {false, true}) {
      SCOPED_TRACE(window.Name() + (buttons ? " with" : " without") + " buttons");
      ScreensScene s;
      // The window is set before the level is reached, so the screens are built at the size under
      // test.
      s.SetWindow(window);
      s.Reach(screentest::Phase::Run);
      if (buttons) {
        s.TapToPlay();
        s.StepSeconds(0.5);
      }
      s.Press("RunSettingBtn");
      s.StepSeconds(1);
      engine::GameObject* ui = s.h.world->Find("SettingUI");
      ASSERT_NE(ui, nullptr);
      // The settings' own element of that name, when it shows.
      auto rect = [&](const char* name) {
        // The search stays under SettingUI because the pause menu has a ResumeBtn and a RestartBtn
        // of its own. An element that is absent or hidden gives an empty rectangle, and its zero
        // width is what the checks below go by.
        for (engine::ui::RectTransform* rt : ui->GetComponentsInChildren<engine::ui::RectTransform>())
          if (rt->gameObject().Name() == name && rt->gameObject().ActiveInHierarchy()) return rt->ScreenRect();
        return engine::ui::Rect{};
      };
      EXPECT_EQ(rect("ResumeBtn").width > 0, buttons);
      const engine::ui::Rect panel = rect("Panel");
      // The order matters: rows are listed from top to bottom, and each gap is measured from the
      // rows before it. A new row in the panel belongs at its own place in this list, or its space
      // counts as a gap.
      std::vector<const char*> rows = {"Header", "SoundSwitch", "VibrateSwitch", "SensiCaption", "SensiSlider", "QualityBtn"};
      if (buttons) rows.insert(rows.end(), {"ResumeBtn", "RestartBtn"});
      rows.push_back("PrivacyLink");
      // From the panel's top edge down to its bottom edge, no gap between one row and the next larger than
      // a tenth of the panel.
      float above = panel.y + panel.height;
      // Screen y grows upwards, so a row's top edge is y plus height. With a panel at y 100 and
      // 600 high, above starts at 700. A row at y 620 and 50 high leaves a gap of 700 - 670 = 30,
      // under the limit of 60, and above moves down to 620.
      for (const char* name : rows) {
        const engine::ui::Rect r = rect(name);
        ASSERT_GT(r.width, 0) << name;
        EXPECT_GE(r.y, panel.y) << name << " below the panel";
        EXPECT_LT(above - (r.y + r.height), panel.height * 0.1f) << "an empty stretch above " << name;
        // Taking the minimum keeps the lowest edge reached so far, so a row standing beside
        // another one cannot move the mark back up.
        above = std::min(above, r.y);
      }
      EXPECT_LT(above - panel.y, panel.height * 0.1f) << "an empty stretch at the bottom";
    }
}

}  // namespace


namespace {

// The level's banner and the map strip slide up off the screen once the run starts, fading on the way: by
// the time either reaches the money counter it is all but gone.
TEST(StartScreen, TheLevelBannersFadeAsTheySlideAwayAtTheRunsStart) {
  for (screentest::Window window : screentest::kWindows) {
    SCOPED_TRACE(window.Name());
    ScreensScene s;
    s.SetWindow(window);
    s.Reach(screentest::Phase::Run);
    // As on the home screen before the first tap of a session.
    s.Router().gameStartUIHandler->TurnOn();
    // Gives the screen time to come in fully, since the banners must start from an opacity of
    // exactly 1.
    s.StepSeconds(1);
    auto rect = [&](const char* name) {
      engine::GameObject* go = engine::ui::UiBot::FindUiObject(*s.h.world, name);
      return go ? go->GetComponent<engine::ui::RectTransform>()->ScreenRect() : engine::ui::Rect{};
    };
    // The opacity as seen, with the canvas groups above the object taken into account. An object
    // that cannot be found counts as fully faded.
    auto shown = [&](const char* name) {
      engine::GameObject* go = engine::ui::UiBot::FindUiObject(*s.h.world, name);
      return go ? engine::ui::CanvasGroup::AlphaFor(*go) : 0.0f;
    };
    const engine::ui::Rect money = rect("MoneyPill");
    ASSERT_GT(money.width, 0);
    for (const char* name : {"LevelBanner", "ArenaStrip"}) EXPECT_EQ(shown(name), 1.0f) << name;
    s.TapToPlay();
    // Counts the times a banner was level with the money counter. At zero the opacity check in the
    // loop would never have run, and the test would pass without showing anything.
    int over = 0;
    for (int frame = 0; frame < 40; ++frame) {
      s.h.Step();
      for (const char* name : {"LevelBanner", "ArenaStrip"}) {
        const engine::ui::Rect r = rect(name);
        // Only the vertical ranges are compared. With the counter at y 900 and 40 high, a banner
        // whose top edge is at 895 is skipped, and one whose top edge is at 905 is checked,
        // wherever it stands sideways.
        if (r.y + r.height < money.y || r.y > money.y + money.height) continue;
        ++over;
        EXPECT_LT(shown(name), 0.35f) << name << " passes over the money counter in frame " << frame;
      }
    }
    EXPECT_GT(over, 0) << "the banners slide up past the counters";
    for (const char* name : {"LevelBanner", "ArenaStrip"}) EXPECT_LT(shown(name), 0.02f) << name;
  }
}

}  // namespace
