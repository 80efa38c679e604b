/*
 * Switches the tutorial's panel, buttons and hand from one step to the next. Each step method sets
 * the complete look it needs, hiding the last step's button and showing the next. The merge step
 * also starts a routine that waits for both warriors, then loops the hand between their cells.
 * Hiding the hand stops both that routine and the loop.
 */
#include "game/screens/TutorialOverlay.h"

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
#include "game/screens/GameStartUIHandler.h"

using engine::GameObject;

namespace {

// Cells are 4 world units apart, and the point aimed at is 1.5 above the ground. Cell (2, 2) gives
// world (0, 1.5, -4), which the camera then projects to the screen.
engine::Vec2 CellOnScreen(const engine::World& world, int x, int y) {
  engine::Camera* cam = engine::Camera::Main(world);
  if (!cam) return {};
  const engine::Vec3 p = cam->WorldToScreenPoint({4.0f * x - 8.0f, 1.5f, 4.0f * y - 12.0f});
  return {p.x, p.y};
}

// The bought warrior and the starting one at (2, 2): the merge the hand shows.
bool MergePair(const engine::World& world, engine::Vec2& from, engine::Vec2& to) {
  MatchManager* mm = MatchManager::Instance(world);
  if (!mm) return false;
  CharacterStats* start = nullptr;
  CharacterStats* bought = nullptr;
  // The first match on (2, 2) becomes the start and the first other match the bought one; heroes
  // with another name are skipped.
  for (CharacterStats* s : mm->herosInMatch) {
    if (!s || s->charName != GameConfigs::HERO_MLV1_NAME) continue;
    if (!start && s->xBoard == 2 && s->yBoard == 2)
      start = s;
    else if (!bought)
      bought = s;
  }
  if (!start || !bought) return false;
  from = CellOnScreen(mm->gameObject().world(), bought->xBoard, bought->yBoard);
  to = CellOnScreen(mm->gameObject().world(), start->xBoard, start->yBoard);
  return true;
}

void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

void TutorialOverlay::HandController(bool on) {
  GameObject* hand = parts ? parts->hand : nullptr;
  if (!hand) return;
  hand->SetActive(on);
  // The hand's move loops without end, so it has to be killed here. Stopping the routine as well
  // keeps an earlier wait from placing the hand after it was hidden.
  engine::Tween::Kill(hand);
  StopRoutine(mergeHand_);
  if (on) mergeHand_ = StartRoutine(PlaceMergeHand());
}

// The hand follows the arrow. The warrior is placed just after the step's event, so the hand waits until
// both stand on the board.
engine::Routine TutorialOverlay::PlaceMergeHand() {
  engine::Vec2 from, to;
  for (int frame = 0; !MergePair(world(), from, to); ++frame) {
    // Gives up after about 120 frames, so a pair that never forms does not leave the routine
    // polling for good.
    if (frame > 120) co_return;
    co_await engine::Wait::NextFrame();
  }
  GameObject* hand = parts ? parts->hand : nullptr;
  auto* rt = hand ? hand->GetComponent<engine::ui::RectTransform>() : nullptr;
  // The hand may have been switched off during the wait.
  if (!rt || !hand->ActiveSelf()) co_return;
  rt->SetPosition(from);
  engine::ui::DOMove(*rt, to, 1.0f).SetEase(engine::Ease::InSine).SetLoops(-1, engine::LoopType::Restart);
  if (auto* arrow = parts->vector ? parts->vector->GetComponent<engine::ui::RectTransform>() : nullptr) {
    const engine::Vec2 d = to - from;
    arrow->SetPosition((from + to) * 0.5f);
    // The factor turns radians into degrees: a target straight above gives 90, one straight to the
    // right gives 0.
    arrow->rotation = std::atan2(d.y, d.x) * 57.29578f;
  }
}

void TutorialOverlay::IsShowBlackPanel(bool isShow) {
  if (parts) Show(parts->blackPanel, isShow);
}

// The tutorial's three buttons, through its panel (which moves the pulsing hand) when there is one.
void TutorialOverlay::ShowBuyMelee(bool on) {
  if (!parts) return;
  // Only one route is taken, so with a panel set the plain button object is not touched here.
  parts->tutorialUIHandler ? parts->tutorialUIHandler->SetBuyMeleeBtn(on) : Show(parts->tutorialBuyMeleeBtn, on);
}
void TutorialOverlay::ShowBuyRange(bool on) {
  if (!parts) return;
  parts->tutorialUIHandler ? parts->tutorialUIHandler->SetBuyRangeBtn(on) : Show(parts->tutorialBuyRangeBtn, on);
}
void TutorialOverlay::ShowFight(bool on) {
  if (!parts) return;
  parts->tutorialUIHandler ? parts->tutorialUIHandler->SetFightBtn(on) : Show(parts->tutorialFightBtn, on);
}

void TutorialOverlay::StartTutorial(GameStartUIHandler* start) {
  IsShowBlackPanel(true);
  if (start) start->SetOffCombatBtn();
  ShowBuyRange(false);
  ShowFight(false);
  ShowBuyMelee(true);
}

void TutorialOverlay::StartFirstTutorial() {
  IsShowBlackPanel(true);
  ShowBuyRange(false);
  ShowBuyMelee(false);
  ShowFight(true);
}

void TutorialOverlay::BuyMeleeEnd() {
  ShowBuyMelee(false);
  // Outside the Tutorial state no event is raised here, and the range button just shown stays up.
  ShowBuyRange(true);
  // The archer step is passed over in the same moment.
  if (GameManager::gameStates == GameStates::Tutorial) TutorialManager::EndStep2(world()).Raise();
}

void TutorialOverlay::BuyRangeEnd() {
  ShowBuyRange(false);
  if (parts) parts->isInMergeStep = true;
  // The dark panel goes away for the merge step and comes back in MergeEnd.
  IsShowBlackPanel(false);
  HandController(true);
  if (parts) Show(parts->vector, true);
}

void TutorialOverlay::MergeEnd() {
  ShowFight(true);
  HandController(false);
  IsShowBlackPanel(true);
  if (parts) Show(parts->vector, false);
}

void TutorialOverlay::TutorialEnd() {
  IsShowBlackPanel(false);
  ShowFight(false);
  // Only the Tutorial state is replaced, so a state set by something else in the meantime
  // survives.
  if (GameManager::gameStates == GameStates::Tutorial) GameManager::gameStates = GameStates::Simple;
  if (MatchManager::Instance(world())) MatchManager::Instance(world())->ShowBanner();
}
