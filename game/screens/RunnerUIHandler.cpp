/*
 * Drives the run-phase display: Start sets two endless hint tweens going, and TurnOffSwipe hides
 * both hints.
 */
#include "game/screens/RunnerUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameUtility.h"

void RunnerUIHandler::Start() {
  // Yoyo takes the hand from its placed x to 232 and back, one second each way.
  if (hand) engine::ui::DOAnchorPosX(*hand, 232, 1).SetEase(engine::Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  if (tapToPlay) engine::ui::DOScale(*tapToPlay, 1.2f, 1).SetLoops(-1, engine::LoopType::Yoyo);
}

void RunnerUIHandler::UpdateZuboTxt(int value) {
  if (numZuboTxt) numZuboTxt->SetText(GameUtility::SimpleMoneyText(value));
}

void RunnerUIHandler::TurnOffSwipe() {
  if (swipe) swipe->SetActive(false);
  if (tapToPlay) tapToPlay->gameObject().SetActive(false);
}

// Adds no sequence of its own to the base fade.
engine::Routine RunnerUIHandler::OnTurnOn() { co_await engine::Wait::NextFrame(); }
