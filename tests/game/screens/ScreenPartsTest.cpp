// The screen convention and the small interface parts: fades, toasts, the idle-time label, slides,
// sprite sheets and the mask overlays.
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/EvenManager.h"
#include "game/core/GameManager.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/InverseMaskManager.h"
#include "game/screens/ScreenTransitionManager.h"
#include "game/screens/UIAction.h"
#include "game/screens/UISpriteAnimSheet.h"
#include "tests/game/screens/ScreensScene.h"

namespace {

using screentest::ScreensScene;

// The screen is made inactive with both fades at 0.3 s, so TurnOn has to bring it up and a step of
// 0.5 s outlasts either fade.
UIScreen* MakeScreen(engine::World& world) {
  engine::GameObject* go = world.CreateObject("TestScreen");
  go->SetActive(false);
  auto* s = go->AddComponent<UIScreen>();
  s->canvasGroup = go->AddComponent<engine::ui::CanvasGroup>();
  s->fadeInDur = 0.3f;
  s->fadeOutDur = 0.3f;
  return s;
}

TEST(ScreenConvention, FadesInAndOutAndAReopenDuringTheFadeOutWins) {
  ScreensScene s;
  s.Open();
  UIScreen* screen = MakeScreen(*s.h.world);
  screen->TurnOn();
  EXPECT_TRUE(screen->gameObject().ActiveSelf());
  // No frame has run since TurnOn, so the zero must be set inside the call itself; otherwise the
  // screen would flash at full opacity before fading.
  EXPECT_EQ(screen->canvasGroup->Alpha(), 0);
  s.StepSeconds(0.5);
  EXPECT_FLOAT_EQ(screen->canvasGroup->Alpha(), 1);
  screen->TurnOff();
  // Closing has two stages: IsOpen turns false at once, while the object stays active until the
  // fade has run out.
  EXPECT_FALSE(screen->IsOpen());
  // Half of the 0.3 s fade-out has passed here. Its remaining 0.15 s falls inside the next 0.5 s
  // step, so a leftover end callback would switch the reopened screen off and be caught.
  s.StepSeconds(0.15);
  screen->TurnOn();
  s.StepSeconds(0.5);
  EXPECT_TRUE(screen->gameObject().ActiveSelf()) << "the old fade-out must not close the reopened screen";
  EXPECT_FLOAT_EQ(screen->canvasGroup->Alpha(), 1);
  screen->TurnOff();
  s.StepSeconds(0.5);
  EXPECT_FALSE(screen->gameObject().ActiveSelf());
}

TEST(Toast, ANewToastRestartsFromTheBaseAtFullOpacity) {
  ScreensScene s;
  s.Open();
  GamePlayUIController& r = s.Router();
  auto* rt = r.logCanvasGroup->GetComponent<engine::ui::RectTransform>();
  r.ShowLog("first");
  s.StepSeconds(1);
  EXPECT_GT(rt->AnchoredPosition().y, 50);
  EXPECT_LT(r.logCanvasGroup->Alpha(), 0.8f);
  // The second toast replaces the first inside this call: text, position and opacity are checked
  // before another frame runs.
  r.OnAdsRewardNotReady();
  EXPECT_EQ(r.logTxt->GetText(), "Reward Ads Not Ready");
  EXPECT_EQ(rt->AnchoredPosition().y, 0);
  EXPECT_EQ(r.logCanvasGroup->Alpha(), 1);
  // This reaches 2.5 s after the first toast and 1.5 s after the second. A toast is gone within
  // 2.2 s of its start, so the first one's end would fall inside this step.
  s.StepSeconds(1.5);
  EXPECT_TRUE(r.logCanvasGroup->gameObject().ActiveSelf()) << "the first toast's end must not hide the second";
  s.StepSeconds(0.7);
  EXPECT_FALSE(r.logCanvasGroup->gameObject().ActiveSelf());
}

TEST(IdleTime, CountsDownTheFreeSpinAndMarksTheWeeklyReward) {
  ScreensScene s;
  s.h.WriteProfile(2, {{"Hero_M_Lv1", 2, 2}});
  s.Open();
  GameStartUIHandler* start = s.Router().gameStartUIHandler;
  GameManager* gm = GameManager::Instance(*s.h.world);
  // Times are in ticks of 100 ns, 10,000,000 to the second. The same stamp serves the spin and the
  // weekly reward, so one clock drives both results.
  const uint64_t spin = 638000000000000000ULL;
  gm->SetLastSpinTime(spin);
  gm->SetLastRewardWeekTime(spin);
  struct Case {
    uint64_t after;  // ticks since the spin
    const char* label;
    bool weekMark;
  };
  // Elapsed time counts in whole seconds: 9,999,999 ticks still show the full day, and one tick
  // more gives 23:59:59. At 86,400 s the countdown reaches zero, and the label turns to FREE as
  // the weekly mark appears.
  for (const Case& c : {Case{0, "24:00:00", false}, Case{9999999, "24:00:00", false}, Case{10000000, "23:59:59", false},
                        Case{86399ULL * 10000000, "00:00:01", false}, Case{86400ULL * 10000000, "FREE", true},
                        Case{90000ULL * 10000000, "FREE", true}}) {
    // The clock refers to the loop's current case, so it holds only for this pass; the label is
    // refreshed by hand and no frame runs in between.
    start->clock = [&] { return spin + c.after; };
    start->RefreshIdleTime();
    EXPECT_EQ(start->idleTimeTxt->GetText(), c.label) << c.after;
    EXPECT_EQ(start->rewardWeekPing->ActiveSelf(), c.weekMark) << c.after;
  }
}

TEST(UIActionSlide, APanelWithoutHasInSlidesOutWhenPlayBeginsAndStaysOut) {
  ScreensScene s;
  s.Open();
  engine::GameObject* go = s.h.world->CreateObject("Panel");
  auto* a = go->AddComponent<UIAction>();
  a->fourDir = FourDir::Left;
  a->dis = 300;
  // One frame passes before the event is raised, so the new component has started by then.
  s.h.Step();
  EvenManager::OnGameStarted(*s.h.world).Raise();
  s.StepSeconds(0.6);
  EXPECT_NEAR(go->transform().LocalPosition().x, -300, 0.01);
  // A further second shows that the panel rests at the offset and nothing brings it back by
  // itself; only the GoIn call below does.
  s.StepSeconds(1);
  EXPECT_NEAR(go->transform().LocalPosition().x, -300, 0.01);
  a->GoIn();
  s.StepSeconds(0.6);
  EXPECT_NEAR(go->transform().LocalPosition().x, 0, 0.01);
}

TEST(UIActionSlide, PanelsSlideAwayWhenTheRunStartsAndThoseWithHasInComeBackAtTheGoal) {
  ScreensScene s;
  s.Open();
  for (bool hasIn : {false, true}) {
    engine::GameObject* go = s.h.world->CreateObject("Panel");
    // Starting at 100 instead of 0 shows that the slide is relative to the panel's own place: 100
    // + 400 = 500 when out, and back to 100 when in.
    go->transform().SetLocalPosition({0, 100, 0});
    auto* a = go->AddComponent<UIAction>();
    a->fourDir = FourDir::Up;
    a->dis = 400;
    a->hasIn = hasIn;
    s.h.Step();
    ZuboMasterMovement::OnStartRun(*s.h.world).Raise();
    s.StepSeconds(0.6);
    EXPECT_NEAR(go->transform().LocalPosition().y, 500, 0.01) << hasIn;
    ZuboMasterManager::OnSuccessRunner(*s.h.world).Raise();
    s.StepSeconds(0.6);
    EXPECT_NEAR(go->transform().LocalPosition().y, hasIn ? 100 : 500, 0.01) << hasIn;
    // The first panel goes before the second pass, so that only one panel at a time answers the
    // run's events.
    s.h.world->Destroy(go);
    s.h.Step();
  }
}

TEST(SpriteSheet, AnEmptySheetShowsNothingAndEndsItsLoop) {
  ScreensScene s;
  s.Open();
  engine::GameObject* go = s.h.world->CreateObject("Sheet");
  go->AddComponent<engine::ui::RectTransform>();
  auto* img = go->AddComponent<engine::ui::Image>();
  auto* sheet = go->AddComponent<UISpriteAnimSheet>();
  // The sheet has no frames to pick from, so its loop must stop by itself and leave the image's
  // sprite unset.
  s.h.Step(2);
  EXPECT_FALSE(sheet->Running());
  EXPECT_FALSE(img->sprite.Valid());
}

TEST(MaskOverlays, OpenCloseAndHighlightResizeTheMaskAndReportTheirEnd) {
  ScreensScene s;
  s.Open();
  // Both overlays run the same sequence through their common base: close to nothing, open to full
  // size, then narrow to the highlight. Each step is longer than its animation, so the sizes read
  // are final ones.
  for (MaskTransition* m : std::vector<MaskTransition*>{ScreenTransitionManager::Instance(*s.h.world), InverseMaskManager::Instance(*s.h.world)}) {
    ASSERT_NE(m, nullptr);
    int closed = 0, done = 0;
    auto sub = m->OnCloseTransitionAnimationCompleted.Subscribe([&] { ++closed; });
    m->EndScene([&] { ++done; });
    s.StepSeconds(0.6);
    EXPECT_EQ(m->currentMask->SizeDelta(), (engine::Vec2{0, 0}));
    EXPECT_TRUE(m->canvasGroup->BlocksRaycasts());
    m->StartScene([&] { ++done; });
    s.StepSeconds(1.1);
    EXPECT_EQ(m->currentMask->SizeDelta(), (engine::Vec2{1300, 1300}));
    EXPECT_FALSE(m->canvasGroup->BlocksRaycasts()) << "an open overlay lets touches through";
    m->HighLightArea([&] { ++done; });
    s.StepSeconds(0.6);
    EXPECT_EQ(m->currentMask->SizeDelta().x, m->currentHighLightSize.x);
    // Each of the three moves has a callback, giving 3 in done, but the close event comes only
    // twice over the same moves.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(done, 3);
    EXPECT_EQ(m->canvasGroup->BlocksRaycasts(), m == ScreenTransitionManager::Instance(*s.h.world))
        << "only the screen transition blocks while it highlights";
  }
}

}  // namespace
