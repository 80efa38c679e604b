/*
 * Leads the player from buying to merging to fighting, with each step event switching the buttons,
 * the dark panel and the hand. StartTutorial offers the melee button, and the handlers subscribed
 * in OnEnable do the rest up to TutorialEnd, which puts the game state back to Simple. The
 * dragging hand runs as a routine plus an endless tween, and both must be stopped before it is
 * placed again.
 */
#include "game/board/TutorialOverlay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/board/MatchManager.h"
#include "game/board/TutorialManager.h"
#include "game/board/TutorialUIHandler.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"

namespace {

// Cells are 4 units apart: cell (2, 2) maps to the world point (0, 1.5, -4) before projection.
// Without a main camera the result is the zero vector.
engine::Vec2 CellOnScreen(int x, int y) {
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return {};
  const engine::Vec3 p = cam->WorldToScreenPoint({4.0f * x - 8.0f, 1.5f, 4.0f * y - 12.0f});
  return {p.x, p.y};
}

// The starting warrior and the one bought beside it: the merge the hand shows.
bool MergePair(engine::Vec2& from, engine::Vec2& to) {
  MatchManager* mm = MatchManager::Instance;
  if (!mm) return false;
  CharacterStats* start = nullptr;
  CharacterStats* bought = nullptr;
  for (CharacterStats* s : mm->herosInMatch) {
    if (!s || s->charName != GameConfigs::HERO_MLV1_NAME) continue;
    // The starting warrior is known only by its cell (2, 2). The first other level-1 warrior in
    // the list counts as the bought one, whichever of the two comes first.
    if (!start && s->xBoard == 2 && s->yBoard == 2)
      start = s;
    else if (!bought)
      bought = s;
  }
  if (!start || !bought) return false;
  from = CellOnScreen(bought->xBoard, bought->yBoard);
  to = CellOnScreen(start->xBoard, start->yBoard);
  return true;
}

}  // namespace

void TutorialOverlay::OnEnable() {
  subs_ += TutorialManager::EndStep1.Subscribe([this] { BuyMeleeEnd(); });
  subs_ += TutorialManager::EndStep2.Subscribe([this] { BuyRangeEnd(); });
  subs_ += TutorialManager::EndStep3.Subscribe([this] { MergeEnd(); });
  subs_ += TutorialManager::EndStep4.Subscribe([this] { TutorialEnd(); });
}

void TutorialOverlay::OnDisable() { subs_.Clear(); }

void TutorialOverlay::OnDestroy() {
  // The drag tween loops forever, so it has to be killed before the hand goes away.
  if (hand) engine::Tween::Kill(hand);
  if (Instance == this) Instance = nullptr;
}

void TutorialOverlay::IsShowBlackPanel(bool isShow) {
  if (blackPanel) blackPanel->SetActive(isShow);
}

void TutorialOverlay::StartTutorial() {
  if (setBanner) setBanner(false);
  IsShowBlackPanel(true);
  if (combatButtons) combatButtons->SetActive(false);
  if (!tutorialUIHandler) return;
  // Hide first, show last: hiding a button also hides the handler's pointing hand, so a hide after
  // the show would leave the button without it.
  tutorialUIHandler->SetBuyRangeBtn(false);
  tutorialUIHandler->SetFightBtn(false);
  tutorialUIHandler->SetBuyMeleeBtn(true);
}

void TutorialOverlay::StartFirstTutorial() {
  IsShowBlackPanel(true);
  if (!tutorialUIHandler) return;
  tutorialUIHandler->SetBuyRangeBtn(false);
  tutorialUIHandler->SetBuyMeleeBtn(false);
  tutorialUIHandler->SetFightBtn(true);
}

void TutorialOverlay::BuyMeleeEnd() {
  if (tutorialUIHandler) {
    tutorialUIHandler->SetBuyMeleeBtn(false);
    tutorialUIHandler->SetBuyRangeBtn(true);
  }
  // In the Tutorial state this leads on to BuyRangeEnd, which hides the ranged button again and
  // starts the merge step without a ranged purchase.
  if (GameManager::gameStates == GameStates::Tutorial) TutorialManager::EndStep2.Raise();
}

void TutorialOverlay::BuyRangeEnd() {
  if (tutorialUIHandler) tutorialUIHandler->SetBuyRangeBtn(false);
  isInMergeStep = true;
  IsShowBlackPanel(false);
  HandController(true);
  if (vector) vector->SetActive(true);
}

void TutorialOverlay::MergeEnd() {
  if (tutorialUIHandler) tutorialUIHandler->SetFightBtn(true);
  HandController(false);
  IsShowBlackPanel(true);
  if (vector) vector->SetActive(false);
}

void TutorialOverlay::TutorialEnd() {
  IsShowBlackPanel(false);
  if (tutorialUIHandler) tutorialUIHandler->SetFightBtn(false);
  isInMergeStep = false;
  // A state other than Tutorial is left as it is.
  if (GameManager::gameStates == GameStates::Tutorial) GameManager::gameStates = GameStates::Simple;
  if (setBanner) setBanner(true);
}

// The hand drags from the bought warrior onto the starting one, over and over. The warrior is placed
// just after the step's event, so the hand finds its cells once both stand on the board.
void TutorialOverlay::HandController(bool isOn) {
  if (!hand) return;
  // Both the old tween and a routine still waiting for the pair are stopped first, so turning the
  // hand on twice never leaves two movers on it.
  engine::Tween::Kill(hand);
  StopRoutine(placeHand_);
  hand->SetActive(isOn);
  if (isOn) placeHand_ = StartRoutine(PlaceHand());
}

engine::Routine TutorialOverlay::PlaceHand() {
  engine::Vec2 from, to;
  // Tries once a frame and gives up on the 122nd failed try, about two seconds at 60 frames a
  // second, so a pair that never appears doesn't keep the routine alive.
  for (int frame = 0; !MergePair(from, to); ++frame) {
    if (frame > 120) co_return;
    co_await engine::Wait::NextFrame();
  }
  // The hand may have been switched off during the wait, so it is checked again before a tween is
  // started on it.
  auto* rt = hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr;
  if (!rt || !hand->ActiveSelf()) co_return;
  rt->SetPosition(from);
  engine::ui::DOMove(*rt, to, 1.0f).SetEase(engine::Ease::InSine).SetLoops(-1, engine::LoopType::Restart);
  if (auto* arrow = vector ? vector->GetComponent<engine::ui::RectTransform>() : nullptr) {
    const engine::Vec2 d = to - from;
    arrow->SetPosition((from + to) * 0.5f);
    // Radians to degrees: a step of (100, 100) on screen gives a rotation of 45.
    arrow->rotation = std::atan2(d.y, d.x) * 57.29578f;
  }
}
