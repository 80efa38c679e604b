/*
 * Opens the studio's popups and follows what the player can do with them: close a panel, tap
 * rating stars, send a rating, and in test mode open popups by key. Popups appear and vanish as
 * the world steps, so each action is followed by at least one step before the result is read. A
 * rating below four stars leads to a thank-you popup, while four go on to the store review and
 * stop the rating popup from coming back. The mask transition and the escaping of feedback mail
 * text are checked too.
 */
#include <gtest/gtest.h>

#include "engine/core/Preferences.h"
#include "engine/input/Input.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "game/screens/ScreenTransitionManager.h"
#include "game/services/GameUtils.h"
#include "game/services/InGameReviewManager.h"
#include "game/services/PopupController.h"
#include "game/services/QuillonManager.h"
#include "game/services/RateController.h"
#include "tests/game/services/StudioWorld.h"

using namespace studiotest;

TEST(PopupController, ShowsOnlyThePanelOfItsTypeAndTheCloseButtonWhenItMayClose) {
  StudioWorld w(DeadLoopbackUrl());
  // Covers the nine types by number, matching the nine panels each popup carries. The close button
  // is missing for CONNECTION_REQUIRED alone, yet OnClose still closes that popup when called from
  // code.
  for (int t = 0; t <= 8; ++t) {
    PopupController* p = GameUtils::ShowDialog(*w.world, static_cast<PopupType>(t));
    w.Step();
    ASSERT_EQ(p->m_Pops.size(), 9u);
    int shown = 0;
    for (BrixPopup* b : p->m_Pops) shown += b->gameObject().ActiveSelf();
    EXPECT_EQ(shown, 1) << t;
    ASSERT_NE(p->Shown(), nullptr);
    EXPECT_EQ(static_cast<int>(p->Shown()->type), t);
    EXPECT_EQ(p->m_ButtonClose->gameObject().ActiveSelf(), static_cast<PopupType>(t) != PopupType::CONNECTION_REQUIRED)
        << PopupTypeName(static_cast<PopupType>(t));
    p->OnClose();
    w.Step();
    EXPECT_EQ(PopupsShown(*w.world, t), 0);
  }
}

TEST(RateController, StarsLightUpToTheOneTapped) {
  StudioWorld w(DeadLoopbackUrl());
  // Taps count from 0, so tapping star n lights n + 1 stars, whatever was lit before: 4 then 1
  // ends with two. Tapping the same star twice does not switch it off, and the out-of-range taps
  // -1 and 5 leave a fresh popup at none.
  struct Case {
    std::vector<int> taps;
    int lit;
  } cases[] = {
      {{4, 1}, 2},   // five lit, then the second: two
      {{4, 3}, 4},   // five lit, then the fourth: four
      {{2}, 3},      {{0, 0}, 1}, {{1, 4}, 5}, {{-1, 5}, 0},
  };
  for (const Case& c : cases) {
    PopupController* p = GameUtils::ShowDialog(*w.world, PopupType::RATE);
    w.Step();
    auto* rate = p->Shown()->GetComponent<RateController>();
    ASSERT_NE(rate, nullptr);
    for (int tap : c.taps) {
      // Stars that exist are tapped through their button, which tests the wiring as well.
      // Out-of-range indexes have no button and go to the handler directly.
      if (tap >= 0 && tap < 5) rate->m_RateItems[tap]->GetComponent<engine::ui::Button>()->Press();
      else rate->OnRateItemClick(tap);
    }
    EXPECT_EQ(rate->LitStars(), c.lit);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(rate->m_RateItems[i]->m_EnableSprite->gameObject().ActiveSelf(), i < c.lit);
      EXPECT_EQ(rate->m_RateItems[i]->m_DisableSprite->gameObject().ActiveSelf(), i >= c.lit);
    }
    p->OnClose();
    w.Step();
  }
}

TEST(RateController, FewerThanFourStarsSayThanksAndFourGoToTheStoreReview) {
  StudioWorld w(DeadLoopbackUrl());
  w.world->CreateObject("InGameReviewManager")->AddComponent<InGameReviewManager>();
  auto* studio = w.world->CreateObject("QuillonManager")->AddComponent<QuillonManager>();
  w.Step();

  studio->ShowRatePopup();
  w.Step();
  // Looks the popup up anew each time, since the earlier one is gone after a rating. The cast
  // gives both returns the same type, which the lambda's deduced return type requires.
  auto rateOf = [&] {
    for (PopupController* p : w.world->FindObjectsOfType<PopupController>())
      if (p->m_Type == PopupType::RATE) return p->Shown()->GetComponent<RateController>();
    return static_cast<RateController*>(nullptr);
  };
  RateController* rate = rateOf();
  ASSERT_NE(rate, nullptr);
  rate->OnRateItemClick(4);
  // The last tap counts, so this rates two stars. IsRateDone stays unset, which lets the next
  // ShowRatePopup open the popup again.
  rate->OnRateItemClick(1);
  rate->Rate();
  w.Step(3);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::RATE)), 0);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::SIMPLE)), 1);
  EXPECT_FALSE(engine::Preferences::Of(*w.world).HasKey("IsRateDone"));
  EXPECT_TRUE(w.opened.empty());

  studio->ShowRatePopup();
  w.Step();
  rate = rateOf();
  ASSERT_NE(rate, nullptr);
  // Index 3 is the fourth star, the lowest rating that goes to the store. The five steps let the
  // review flow launch and open the store page.
  rate->OnRateItemClick(3);
  rate->Rate();
  w.Step(5);
  EXPECT_EQ(engine::Preferences::Of(*w.world).GetInt("IsRateDone", 0), 1);
  ASSERT_EQ(w.opened.size(), 1u);
  EXPECT_EQ(w.opened[0], "https://play.google.com/store/apps/details?id=com.quillon.mergerescue");
  EXPECT_EQ(w.phone->Review().Launches(), 1);

  studio->ShowRatePopup();  // never again after a good rating
  w.Step();
  EXPECT_EQ(rateOf(), nullptr);
}

// In test mode A and S open the rate and update popups, T and Y run the mask transition's sequences.
TEST(QuillonManager, TestModeKeysOpenThePopupsAndRunTheMaskTransition) {
  StudioWorld w(DeadLoopbackUrl());
  // The keys are read through the input system and the mask is resized by tweens, so both have to
  // be attached before the first step.
  engine::InputSystem::Attach(*w.world);
  engine::TweenManager::Attach(*w.world);
  engine::GameObject* overlay = w.world->CreateObject("ScreenTransition");
  overlay->AddComponent<engine::ui::RectTransform>();
  auto* mask = w.world->CreateObject("Mask", &overlay->transform())->AddComponent<engine::ui::RectTransform>();
  auto* transition = overlay->AddComponent<ScreenTransitionManager>();
  transition->canvasGroup = overlay->AddComponent<engine::ui::CanvasGroup>();
  transition->currentMask = mask;
  auto* studio = w.world->CreateObject("QuillonManager")->AddComponent<QuillonManager>();
  w.Step();
  // Holds the key for one frame and releases it in the next, so each call is a separate press.
  auto key = [&](char k) {
    engine::Input::Of(*w.world).InjectKey(k, true);
    w.Step();
    engine::Input::Of(*w.world).InjectKey(k, false);
    w.Step();
  };
  key('a');
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::RATE)), 0) << "only in test mode";
  studio->m_TestMode = true;
  key('a');
  key('s');
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::RATE)), 1);
  EXPECT_EQ(PopupsShown(*w.world, static_cast<int>(PopupType::UPDATE)), 1);
  // Y shrinks the mask to the highlight size and leaves the overlay blocking touches; T then opens
  // it to maxDeltaSize and lets touches through. The 60 and 90 steps give each sequence time to
  // finish.
  key('y');
  w.Step(60);
  EXPECT_EQ(mask->SizeDelta(), (engine::Vec2{transition->currentHighLightSize.x, transition->currentHighLightSize.y}));
  EXPECT_TRUE(transition->canvasGroup->BlocksRaycasts());
  key('t');
  w.Step(90);
  EXPECT_EQ(mask->SizeDelta(), (engine::Vec2{transition->maxDeltaSize, transition->maxDeltaSize}));
  EXPECT_FALSE(transition->canvasGroup->BlocksRaycasts());
}

TEST(RateController, FeedbackMailAddressIsEscaped) {
  EXPECT_EQ(RateController::FeedbackAddress("support@quillon.games"),
            "mailto:support@quillon.games?subject=Feedback&body=");
  // An unescaped & would end the text and begin another field of the mail address, so it becomes
  // %26; the space, colon and plus are encoded as well.
  EXPECT_EQ(RateController::Escape("Bug report: a+b & c"), "Bug%20report%3A%20a%2Bb%20%26%20c");
}
