// The main scene built for real, driven by injected touches: drag, swap and merge on the hero side, the
// saved layout, and the same board after closing and reopening.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldText.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTraverse.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include <cmath>
#include "game/scenes/AdCanvas.h"
#include "game/core/GameManager.h"
#include "game/combat/HealthBar.h"
#include "game/combat/Meteorite.h"
#include "game/combat/SkillManager.h"
#include "game/combat/SkillTemplates.h"
#include "game/combat/ModelInfor.h"
#include "game/combat/VisualFXController.h"
#include "game/core/EvenManager.h"
#include "engine/camera/VirtualCamera.h"
#include "game/board/CameraController.h"
#include "game/board/ChessCreater.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/core/GameConfigs.h"
#include "game/scenes/UiKit.h"
#include "game/board/TutorialManager.h"
#include "tests/game/scene/MainSceneHarness.h"
#include "tests/game/scene/TextBoxes.h"
#include "game/core/GameServices.h"
#include "game/core/RecordingBoard.h"
#include "game/core/RecordingTutorial.h"

using scenetest::Layout;
using scenetest::MainSceneHarness;

namespace {

// Level 2 is authored, so nothing random joins the board.
const std::vector<std::tuple<std::string, int, int>> kHeroes = {
    {"Hero_M_Lv3", 0, 0}, {"Hero_M_Lv3", 1, 0}, {"Hero_R_Lv2", 3, 1},
    {"Hero_M_Lv2", 4, 1}, {"Hero_M_Lv18", 0, 2}, {"Hero_M_Lv18", 1, 2}};

// The layout kHeroes should give, keyed by (column, row). As a map it compares equal to Heroes()
// and Saved() whatever order the heroes were listed or saved in.
Layout Start() {
  Layout l;
  for (const auto& [name, x, y] : kHeroes) l[{x, y}] = name;
  return l;
}

// Each test gets its own harness, opened on the kHeroes board with the run skipped. The profile
// must be written before Open, which builds the scene from what is saved. A failed ASSERT in SetUp
// makes gtest skip the test body, so the bodies can count on the board and its heroes being there.
class MainSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.WriteProfile(2, kHeroes);
    h.Open();
    ASSERT_NE(MatchManager::Instance(*h.world), nullptr);
    ASSERT_EQ(h.Heroes(), Start());
  }
  MainSceneHarness h;
};

// Models and health bars are checked on every hero before the battle, then the grid and the cell
// highlight are checked once it is announced.
TEST_F(MainSceneTest, BuildsTheLevelWithArtMonstersAndHiddenBars) {
  MatchManager& mm = h.Board();
  EXPECT_EQ(mm.herosInMatch.size(), kHeroes.size());
  EXPECT_FALSE(mm.monstersInMatch.empty());
  ASSERT_NE(mm.gridPlan, nullptr);
  EXPECT_TRUE(mm.gridPlan->ActiveInHierarchy());
  for (CharacterStats* s : mm.herosInMatch) {
    EXPECT_NE(s->modelParent->gameObject().GetComponentInChildren<ModelInfor>(), nullptr) << s->charName;
    EXPECT_FALSE(s->healthBar->gameObject().ActiveSelf()) << s->charName;
  }
  // Raising the event alone, without StartBtn, shows that the grid and the highlight hide in
  // answer to it.
  EvenManager::OnGameStarted(*h.world).Raise();
  h.Step();
  EXPECT_FALSE(mm.gridPlan->ActiveInHierarchy());
  EXPECT_FALSE(mm.meshCell->ActiveInHierarchy());
}

TEST_F(MainSceneTest, DropOnAnEmptyCellMovesTheUnitAndSavesTheLayout) {
  h.Drag(0, 0, 2, 0);
  Layout want = Start();
  want.erase({0, 0});
  want[{2, 0}] = "Hero_M_Lv3";
  EXPECT_EQ(h.Heroes(), want);
  EXPECT_EQ(MainSceneHarness::Saved(), want);
  CharacterStats* s = h.Board().GetChess(2, 0)->GetComponent<CharacterStats>();
  EXPECT_EQ(s->xBoard, 2);
  // Columns lie 4 units apart with column 2 in the middle: 4 * 2 - 8 = 0. The height of 1.5 is
  // where a hero rests; a lifted one is higher.
  EXPECT_NEAR(s->transform().Position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(s->transform().Position().y, 1.5f, 1e-4f);
  EXPECT_FALSE(s->GetComponent<engine::CapsuleCollider>()->IsTrigger());
  // The highlight sits at y 0.5 while a hero is held, so -1 here means the drop has put it away.
  EXPECT_EQ(h.Board().meshCell->transform().Position().y, -1.0f);
  // The whole list is compared, so the lift and the drop must each play one sound, and a stray
  // sound since the scene opened would fail here too.
  EXPECT_EQ(h.sounds, (std::vector<std::string>{GameConfigs::PUSH_KEY, GameConfigs::PUT_KEY}));
  // The harness adds to this counter for Haptic::Merge alone, so a plain move is felt as two
  // haptics of that kind.
  EXPECT_EQ(h.haptics, 2);
}

TEST_F(MainSceneTest, WhileLiftedTheUnitIsATriggerFollowingTheFingerAndTheHighlightShowsTheCell) {
  // The drag is spread over 20 frames and looked at after 12, while the finger is still down. The
  // 12 steps further on carry it past its end, so the hero has been dropped by then. The harness's
  // own Drag takes 8 frames and steps 12, which would show the finished drop alone.
  engine::Input::Of(*h.world).InjectDrag(h.CellPoint(0, 0), h.CellPoint(2, 1), 20);
  h.Step(12);
  engine::GameObject* held = h.Board().chooseHero.Get();
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->GetComponent<engine::CapsuleCollider>()->IsTrigger());
  EXPECT_GT(held->transform().Position().y, 1.5f);
  const engine::Vec3 cell = h.Board().meshCell->transform().Position();
  EXPECT_EQ(cell.y, 0.5f);
  // The finger is somewhere on its way, so the expected x comes from the column the board itself
  // reports: column 1, for example, gives 4 * 1 - 8 = -4.
  EXPECT_EQ(cell.x, 4.0f * h.Board().curXBoard - 8.0f);
  h.Step(12);
  EXPECT_EQ(h.Board().chooseHero.Get(), nullptr);
  EXPECT_EQ(h.Heroes().at({2, 1}), "Hero_M_Lv3");
}

// Two Hero_M_Lv3 become one Hero_M_Lv4 on the cell dropped on. The cell of the dragged one empties
// and the match holds one hero fewer, on the board and in the save alike.
TEST_F(MainSceneTest, TwoEqualHeroesMergeIntoTheNextLevelOnTheTargetCell) {
  h.Drag(0, 0, 1, 0);
  Layout want = Start();
  want.erase({0, 0});
  want[{1, 0}] = "Hero_M_Lv4";
  EXPECT_EQ(h.Heroes(), want);
  EXPECT_EQ(MainSceneHarness::Saved(), want);
  EXPECT_EQ(h.Board().herosInMatch.size(), kHeroes.size() - 1);
  EXPECT_NE(std::find(h.sounds.begin(), h.sounds.end(), GameConfigs::MERGE_KEY), h.sounds.end());
  auto* fx = h.Board().GetChess(1, 0)->GetComponentInChildren<VisualFXController>();
  ASSERT_NE(fx, nullptr);
  // A red above 1 is brighter than full colour. It is read straight after the drag because the
  // flash is passing.
  EXPECT_GT(fx->color.r, 1.0f) << "the merged unit flashes";
}

// Each case compares the board, the save and every unit's own record of its cell, since a swap has
// to update two units and the grid together.
TEST_F(MainSceneTest, DropsThatSwapOrDoNotMerge) {
  struct Case {
    const char* what;
    int fromX, fromY, toX, toY;
    Layout want;
  };
  Layout beyond = Start();
  beyond.erase({4, 1});
  beyond[{4, 2}] = "Hero_M_Lv2";
  Layout swapped = Start();
  swapped[{3, 1}] = "Hero_M_Lv2";
  swapped[{4, 1}] = "Hero_R_Lv2";
  const Case cases[] = {
      {"different kinds swap", 4, 1, 3, 1, swapped},
      {"top level heroes stay apart", 0, 2, 1, 2, Start()},
      {"own cell", 3, 1, 3, 1, Start()},
      // Over the monster rows the drop cell stays the last hero cell hovered: (4, 2) on the way.
      {"beyond the hero rows", 4, 1, 4, 5, beyond},
  };
  // A drop saves its layout, so every case writes the profile again and reopens; otherwise it
  // would start from the board the case before it left.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    h.WriteProfile(2, kHeroes);
    h.Open();
    h.Drag(c.fromX, c.fromY, c.toX, c.toY);
    EXPECT_EQ(h.Heroes(), c.want);
    EXPECT_EQ(MainSceneHarness::Saved(), c.want);
    // The harness keeps its sounds across reopenings, so the last entry is compared here and not
    // the whole list.
    EXPECT_EQ(h.sounds.back(), GameConfigs::PUT_KEY);
    for (const auto& [cell, name] : c.want) {
      CharacterStats* s = h.Board().GetChess(cell.first, cell.second)->GetComponent<CharacterStats>();
      EXPECT_EQ(s->xBoard, cell.first);
      EXPECT_EQ(s->yBoard, cell.second);
      // Rows are 4 units apart starting at z -12, so a hero in row 2 stands at 4 * 2 - 12 = -4.
      EXPECT_NEAR(s->transform().Position().z, 4.0f * cell.second - 12.0f, 1e-4f);
    }
  }
}

// The same drag from (0,0) to the empty cell (2,0) is tried in each state, so whether the hero
// moved tells whether the board took the press.
TEST_F(MainSceneTest, NoDragDuringABattleInTheTutorialOrFromTheInterface) {
  // The flag is set by hand, so no battle runs and no unit walks; an unchanged board then comes
  // from the refused drag alone.
  GameManager::Instance(*h.world)->isStarted = true;
  h.Drag(0, 0, 2, 0);
  EXPECT_EQ(h.Heroes(), Start());
  GameManager::Instance(*h.world)->isStarted = false;

  GameManager::gameStates = GameStates::Tutorial;
  h.Drag(0, 0, 2, 0);
  EXPECT_EQ(h.Heroes(), Start());
  // The tutorial state by itself blocks the drag just above. With the tutorial service reporting
  // its merge step, the same drag goes through.
  GameServices::Of(*h.world).Use<RecordingTutorial>().inMergeStep = true;
  h.Drag(0, 0, 2, 0);
  EXPECT_EQ(h.Heroes().count({2, 0}), 1u);
  // The state is static and outlives this world, so it is put back before the next part, which
  // needs drags to be allowed again.
  GameManager::gameStates = GameStates::Simple;

  // A screen over the board catches the press.
  engine::GameObject* canvas = h.world->Find("MainCanvas");
  ASSERT_NE(canvas, nullptr);
  const engine::Vec2 p = h.CellPoint(1, 0);
  engine::ui::Image* panel = UiKit::Img(canvas->transform(), "Panel", engine::ui::SpriteShape::None, {0.5f, 0.5f}, {});
  panel->rectTransform()->Stretch();
  panel->raycastTarget = true;
  h.Step();
  // Without this check the unchanged board below could just mean that the panel missed the cell.
  // The target (3,0) is empty, so a drag that got through would show as a move.
  ASSERT_TRUE(engine::ui::EventSystem::Of(*h.world).IsOverInterface(p));
  const Layout before = h.Heroes();
  h.Drag(1, 0, 3, 0);
  EXPECT_EQ(h.Heroes(), before);
  EXPECT_EQ(h.Board().chooseHero.Get(), nullptr);
}

// The merge leaves a Hero_M_Lv4 on (1,0), the swap exchanges (4,1) and (3,1), and the move takes a
// hero from (0,2) to (2,2). AllUnits also covers the monster rows, so the enemies have to come
// back on the same cells too.
TEST_F(MainSceneTest, ClosingAndReopeningShowsTheSameBoard) {
  h.Drag(0, 0, 1, 0);  // merge
  h.Drag(4, 1, 3, 1);  // swap
  h.Drag(0, 2, 2, 2);  // move
  const Layout board = h.AllUnits();
  h.Open();
  EXPECT_EQ(h.AllUnits(), board);
  EXPECT_EQ(MainSceneHarness::Saved(), h.Heroes());
}

}  // namespace

TEST_F(MainSceneTest, TheFightButtonPlaysABattleToItsEnd) {
  GameServices::Of(*h.world).Use<RecordingBoard>();
  GamePlayUIController::Instance(*h.world)->gameStartUIHandler->StartBtn();
  GameManager* gm = GameManager::Instance(*h.world);
  ASSERT_NE(gm, nullptr);
  EXPECT_TRUE(gm->isStarted);
  const engine::Vec3 start = h.Board().herosInMatch.front()->transform().Position();
  bool moved = false;
  // At most 5400 frames, which is 90 s; the loop leaves early once the match has ended.
  for (int i = 0; i < 60 * 90 && !gm->matchEnd; ++i) {
    h.Step();
    // The list is read anew each frame and tested first, because front() needs at least one hero
    // in it. A distance of 1 is a quarter of a cell, more than a unit shifting on the spot would
    // cover.
    if (!h.Board().herosInMatch.empty() &&
        engine::Vec3::Distance(h.Board().herosInMatch.front()->transform().Position(), start) > 1.0f)
      moved = true;
  }
  EXPECT_TRUE(moved) << "units walk towards their enemies";
  EXPECT_TRUE(gm->matchEnd) << "one side is dead within 90 s";
}

namespace {

// The camera rig: the controller shakes the battle camera's noise, and a meteor's impact shakes its position.
TEST_F(MainSceneTest, TheCameraControllerAndTheMeteorShakeTheBattleCamera) {
  CameraController* cc = CameraController::Instance(*h.world);
  ASSERT_NE(cc, nullptr);
  ASSERT_NE(cc->combatCam, nullptr);
  ASSERT_NE(cc->runCine, nullptr);
  EXPECT_GT(cc->combatCam->priority, cc->runCine->priority) << "the board shows the battle camera";
  // A shake of 0.3 s lasts 18 frames. After 6 of them the amplitude must lie between 0 and 7,
  // which shows that it fades instead of staying full to the end; after 26 it must be back at 0.
  cc->ShakeCamera(cc->combatCam, 7, 0.3f);
  EXPECT_FLOAT_EQ(cc->combatCam->noise.amplitudeGain, 7);
  h.Step(6);
  EXPECT_GT(cc->combatCam->noise.amplitudeGain, 0);
  EXPECT_LT(cc->combatCam->noise.amplitudeGain, 7);
  h.Step(20);
  EXPECT_FLOAT_EQ(cc->combatCam->noise.amplitudeGain, 0);

  engine::Transform& cam = cc->combatCam->transform();
  // The meteor finds what to shake through this hook, so it has to give the same object whose
  // position is measured below.
  ASSERT_EQ(Meteorite::shakeCamera(*h.world), &cc->combatCam->gameObject());
  const engine::Vec3 rest = cam.Position();
  // No battle is started here, so the test builds its own SkillManager with a single projectile
  // and an aim, and sets isInGame itself before the attack.
  auto* skills = h.world->CreateObject("SkillManager")->AddComponent<SkillManager>();
  skills->projectiles = {SkillTemplates::Meteor()};
  skills->spawnPosition = {0, 25, -20};
  skills->target = &h.world->CreateObject("Aim")->transform();
  GameManager::Instance(*h.world)->isInGame = true;
  skills->MeteoriteAttack();
  ASSERT_NE(h.world->Find("Meteor"), nullptr);
  float most = 0;
  // The largest distance from rest is kept, since a shaking camera may pass close to its rest
  // position on any single frame. The loop ends when the meteor is gone, or after 240 frames if it
  // never strikes.
  for (int i = 0; i < 240 && h.world->Find("Meteor"); ++i) {
    h.Step();
    most = std::max(most, (cam.Position() - rest).Length());
  }
  EXPECT_EQ(h.world->Find("Meteor"), nullptr) << "the meteor struck";
  // The shake outlasts the meteor object, so the camera is followed for 20 more frames before the
  // maximum is judged.
  for (int i = 0; i < 20; ++i) {
    h.Step();
    most = std::max(most, (cam.Position() - rest).Length());
  }
  EXPECT_GT(most, 0.05f) << "the impact shook the camera";
  h.Step(10);
  EXPECT_LT((cam.Position() - rest).Length(), 1e-3f) << "settled where it was";
}

}  // namespace

namespace {

// Every bottom button lies whole on screen in portrait and in a landscape window.
TEST_F(MainSceneTest, TheBottomButtonsStayOnScreenInPortraitAndLandscape) {
  // An ASSERT inside the lambda returns from the lambda alone: a missing button ends that check,
  // but the battle still starts and the skill buttons are checked after it.
  auto check = [&](std::initializer_list<const char*> names) {
    for (auto [w, hgt] : {std::pair{540, 960}, {1280, 720}, {1920, 1080}}) {
      engine::Screen::Of(*h.world).SetSize(w, hgt);
      h.Step();  // the screens refit to the window
      for (const char* name : names) {
        engine::GameObject* go = h.world->Find(name);
        ASSERT_NE(go, nullptr) << name;
        const engine::ui::Rect r = go->GetComponent<engine::ui::RectTransform>()->ScreenRect();
        EXPECT_GE(r.y, 0.0f) << name << " at " << w << "x" << hgt;
        EXPECT_LE(r.y + r.height, static_cast<float>(hgt)) << name << " at " << w << "x" << hgt;
        EXPECT_GE(r.x, 0.0f) << name << " at " << w << "x" << hgt;
        EXPECT_LE(r.x + r.width, static_cast<float>(w)) << name << " at " << w << "x" << hgt;
      }
    }
  };
  check({"BuyWarriorBtn", "FightBtn", "BuyArcherBtn"});
  GamePlayUIController::Instance(*h.world)->gameStartUIHandler->StartBtn();  // the skill buttons show once the battle starts
  h.Step(30);
  check({"MeteoriteSkill", "ElectricBallSkill"});
}

}  // namespace

namespace {

// Every screen's dim covers the whole window, the bars beside or above the portrait column too, so a
// screen darkens all of the game under it.
TEST_F(MainSceneTest, EveryDimCoversTheWholeWindow) {
  std::vector<engine::GameObject*> dims;
  // All objects are walked, not looked up by name, because several screens have a dim of their own
  // and closed screens must be covered as well.
  for (const auto& go : h.world->Objects()) {
    const std::string& n = go->Name();
    if (go->GetComponent<engine::ui::Image>() && (n.ends_with("Dim") || n == "PauseShade" || n == "Backdrop"))
      dims.push_back(go.get());
  }
  // The dims are picked by name, so this minimum keeps a renaming from leaving the list empty and
  // the test passing with nothing checked.
  ASSERT_GE(dims.size(), 8u);
  for (auto [w, hgt] : {std::pair{540, 960}, {1280, 720}, {1920, 1080}, {540, 1200}}) {
    engine::Screen::Of(*h.world).SetSize(w, hgt);
    h.Step();
    for (engine::GameObject* d : dims) {
      const engine::ui::Rect r = d->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      const std::string where = d->Name() + " under " + d->transform().Parent()->gameObject().Name() + " at " +
                                std::to_string(w) + "x" + std::to_string(hgt);
      // A dim may reach past the window but not fall short of it. At 1280x720 the portrait column
      // is 720 * 9 / 16 = 405 wide and starts at x 437.5, so a dim fitted to the column would fail
      // here.
      EXPECT_LE(r.x, 0.0f) << where;
      EXPECT_LE(r.y, 0.0f) << where;
      EXPECT_GE(r.x + r.width, static_cast<float>(w)) << where;
      EXPECT_GE(r.y + r.height, static_cast<float>(hgt)) << where;
    }
  }
}

// A notice shows as the router's toast.
TEST_F(MainSceneTest, ANoticeShowsBrieflyOnTheBoard) {
  // The notice is raised directly on the event, so no save has to fail. The toast must show at
  // once and be gone after 240 frames, or 4 s.
  GameManager::OnNotice(*h.world).Raise(std::string("Progress can't be saved: No space left on device"));
  engine::GameObject* line = h.world->Find("LogTxt");
  ASSERT_NE(line, nullptr);
  EXPECT_TRUE(line->ActiveInHierarchy());
  EXPECT_EQ(line->GetComponent<engine::ui::Text>()->GetText(), "Progress can't be saved: No space left on device");
  h.Step(60 * 4);
  EXPECT_FALSE(line->ActiveInHierarchy());
  // The router listens once: a second listener would show (or, without the toast, log) every notice twice.
  GamePlayUIController::Instance(*h.world)->gameObject().SetActive(false);
  // Switching the router off must drop its listener and switching it on must add exactly one. If
  // it kept the old one the two counts would not differ by one.
  const size_t without = GameManager::OnNotice(*h.world).ListenerCount();
  GamePlayUIController::Instance(*h.world)->gameObject().SetActive(true);
  EXPECT_EQ(GameManager::OnNotice(*h.world).ListenerCount(), without + 1);
}

}  // namespace

// Headless, the battle simulates bodies only: no particle, line or text component anywhere in the world
// while shots fly, units are hit and coins are earned.
TEST(MainSceneHeadless, ABattleBuildsNoParticlesLinesOrTexts) {
  MainSceneHarness h;
  h.WriteProfile(12, {{"Hero_R_Lv3", 1, 1}, {"Hero_R_Lv5", 2, 1}, {"Hero_R_Lv6", 3, 0}, {"Hero_M_Lv4", 2, 2}});
  h.Open();
  GamePlayUIController::Instance(*h.world)->gameStartUIHandler->StartBtn();
  int hits = 0;
  auto sub = EvenManager::OnTakeDamegeMonster(*h.world).Subscribe([&](int) { ++hits; });
  for (int f = 0; f < 60 * 6; ++f) {
    h.Step();
    size_t looks = 0;
    // Passing true takes in inactive children, so an effect that was built but is hidden counts as
    // well.
    for (engine::GameObject* root : h.world->Roots())
      looks += root->GetComponentsInChildren<engine::ParticleSystem>(true).size() +
               root->GetComponentsInChildren<engine::LineRenderer>(true).size() +
               root->GetComponentsInChildren<engine::WorldText>(true).size();
    // On the first frame with such a component the test stops and lists each holder as
    // child<parent, to show which code made it.
    if (looks) {
      std::string names;
      for (auto& o : h.world->Objects())
        if (o->GetComponent<engine::ParticleSystem>() || o->GetComponent<engine::LineRenderer>() ||
            o->GetComponent<engine::WorldText>())
          names += o->Name() + (o->transform().Parent() ? "<" + o->transform().Parent()->gameObject().Name() : "") + " ";
      FAIL() << "frame " << f << ": " << names;
    }
  }
  // Hits on monsters prove that the six seconds did contain fighting; a battle without any would
  // pass the checks above for nothing.
  EXPECT_GT(hits, 0);
}

namespace {

// The run's lose screen and the daily and bonus popups keep their buttons clear above an expanded collapsible
// banner in every window, and every end and reward screen keeps them above the folded one.
TEST_F(MainSceneTest, EndAndRewardButtonsStayAboveTheExpandedBanner) {
  engine::GameObject* adGo = UiKit::MakeCanvas(*h.world, "AdCanvas", 1000);
  auto* ads = adGo->AddComponent<AdCanvas>();
  engine::ads::IAdPresenter::View v;
  v.format = engine::ads::AdFormat::CollapsibleBanner;
  v.expanded = true;
  // The order matters: the expanded pass takes the first three names and the folded pass all
  // eight. A new screen goes after the third unless it must clear the expanded banner, and the
  // count of 8 below has to grow with the list.
  const char* screens[] = {"LoseRunnerUI", "DailyRewardUI", "BonusPackUI", "EndGameUI", "OpenChestUI", "SpinUI",
                           "RewardWeekUI", "PreviewNewHeroUI"};
  int checked = 0;
  // Expanded, over the first three; folded (as it is a few seconds after it opens), over every screen.
  for (auto [expanded, count] : {std::pair{true, 3}, {false, 8}}) {
    v.expanded = expanded;
    ads->ShowView(v);
    for (auto [w, hgt] : {std::pair{540, 960}, {1280, 720}, {1920, 1080}, {540, 1200}}) {
      engine::Screen::Of(*h.world).SetSize(w, hgt);
      h.Step();
      const engine::ui::Rect banner =
          ads->ViewObject(engine::ads::AdFormat::CollapsibleBanner)->GetComponent<engine::ui::RectTransform>()->ScreenRect();
      const float top = std::max(banner.y, banner.y + banner.height);  // screen y grows one way or the other
      // The banner lies along the bottom edge, so a small y means that y grows upwards, and a
      // button's lower edge must then be at or above the banner's top. Otherwise y grows downwards
      // and the comparison turns round. Half a pixel is allowed for rounding.
      const bool yUp = banner.y < static_cast<float>(hgt) * 0.5f;
      for (int i = 0; i < count; ++i) {
        const char* s = screens[i];
        engine::GameObject* root = nullptr;  // most screens are closed, so inactive
        for (const auto& go : h.world->Objects())
          if (go->Name() == s) root = go.get();
        ASSERT_NE(root, nullptr) << s;
        // The buttons of a closed screen are inactive, so true is needed to get them at all.
        for (engine::ui::Button* b : root->GetComponentsInChildren<engine::ui::Button>(true)) {
          const engine::ui::Rect r = b->GetComponent<engine::ui::RectTransform>()->ScreenRect();
          const std::string where = b->gameObject().Name() + " on " + s + " at " + std::to_string(w) + "x" +
                                    std::to_string(hgt) + (expanded ? " expanded" : " folded");
          if (yUp)
            EXPECT_GE(std::min(r.y, r.y + r.height), top - 0.5f) << where;
          else
            EXPECT_LE(std::max(r.y, r.y + r.height), banner.y + 0.5f) << where;
          ++checked;
        }
      }
    }
  }
  // The passes make 3 * 4 + 8 * 4 = 44 visits to a screen, so more than 80 checks means about two
  // buttons a visit. Losing many of the buttons would show up here.
  EXPECT_GT(checked, 80);
}

// In a wide window the key counter rests in the bar beside the column: nothing of it may show there, and
// when a key is picked up it slides into the column.
TEST_F(MainSceneTest, TheKeyCounterShowsOnlyInsideTheColumn) {
  engine::Screen::Of(*h.world).SetSize(1280, 720);
  h.Step();
  engine::GameObject* counter = h.world->Find("HaveKeyUI");
  ASSERT_NE(counter, nullptr);
  // The column is 9:16 at full height: 405 wide, from x 437.5 to 842.5 in this window.
  const float colLeft = (1280 - 720 * 9.0f / 16.0f) / 2, colRight = 1280 - colLeft;
  auto shown = [&] {  // the screen x range of the counter's drawn, unclipped pixels
    // The range starts inside out, so if no graphic passes the filters lo stays above hi. That is
    // how the checks below tell nothing shown from something shown.
    float lo = 1e9f, hi = -1e9f;
    engine::ui::ForEachGraphic(*h.world, [&](const engine::ui::GraphicVisit& g) {
      if (!g.graphic->transform().IsChildOf(counter->transform()) || g.alpha <= 0) return;
      const engine::Vec2 a = g.toScreen.Apply(g.local.Min()), b = g.toScreen.Apply(g.local.Max());
      // The graphic's corners are ordered first, then cut to the clip's left and right edges. A
      // counter lying wholly outside its clip leaves x1 <= x0 and adds nothing to the range.
      const float x0 = std::max(std::min(a.x, b.x), g.clip.rect.x), x1 = std::min(std::max(a.x, b.x), g.clip.rect.z);
      if (x1 <= x0) return;
      lo = std::min(lo, x0);
      hi = std::max(hi, x1);
    });
    return std::pair{lo, hi};
  };
  auto [lo, hi] = shown();
  EXPECT_GT(lo, hi) << "at rest nothing shows, yet it draws from " << lo << " to " << hi;
  // Raising the event stands for picking up a key. After 40 frames the counter must show
  // something, all of it within the column's edges give or take half a pixel.
  GameManager::OnCollectKey(*h.world).Raise(1);
  h.Step(40);
  std::tie(lo, hi) = shown();
  EXPECT_LT(lo, hi) << "slid in";
  EXPECT_GE(lo, colLeft - 0.5f);
  EXPECT_LE(hi, colRight + 0.5f);
}

}  // namespace

namespace {

// The start screen's labels (captions, the spin's timer, prices, the level) never run into one another.
TEST_F(MainSceneTest, TheStartScreensLabelsDoNotOverlap) {
  engine::GameObject* start = h.world->Find("GameStartUI");
  ASSERT_NE(start, nullptr);
  const std::vector<scenetest::TextBox> boxes = scenetest::InkBoxes(*start);
  // Without a minimum number of labels an empty list would pass, having nothing to collide.
  ASSERT_GE(boxes.size(), 6u);
  // Each overlapping pair is reported as its own failure, so one run shows them all.
  for (const std::string& c : scenetest::Collisions(boxes)) ADD_FAILURE() << c;
  // The spin's countdown stands inside the spin button: on its edge it read as the daily button's.
  auto rect = [&](const char* name) {
    // A path that is not found gives an empty rectangle instead of a crash. The width check below
    // then catches a missing band, and a missing spin button fails the containment, as a band with
    // width cannot fit in an empty rectangle.
    engine::Transform* t = start->transform().Find(name);
    return t ? t->gameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect() : engine::ui::Rect{};
  };
  const engine::ui::Rect spin = rect("SpinBtnHolder/SpinBtn"), band = rect("SpinBtnHolder/SpinBtn/IdleTimeBand");
  ASSERT_GT(band.width, 0);
  EXPECT_TRUE(band.x >= spin.x && band.y >= spin.y && band.x + band.width <= spin.x + spin.width &&
              band.y + band.height <= spin.y + spin.height);
}

}  // namespace
