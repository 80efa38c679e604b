/*
 * Turns pointer events into the match manager's lift, drag and drop calls, with its chooseHero
 * carrying the held unit from one event to the next.
 */
#include "game/board/MergeMonsterHandler.h"

#include "engine/input/Input.h"
#include "game/board/MatchManager.h"
#include "game/combat/CharacterStats.h"
#include "game/core/LogUtils.h"

namespace {
// Null unless drags are open and exactly one finger is down, so callers need a single test.
MatchManager* Board(engine::World& world) {
  MatchManager* mm = MatchManager::Instance(world);
  return mm && mm->CanDrag() && engine::Input::Of(world).TouchCount() == 1 ? mm : nullptr;
}
}  // namespace

void MergeMonsterHandler::OnPointerDown(engine::ui::PointerEventData& e) {
  LogUtils::Log("Click Down");
  MatchManager* mm = Board(world());
  engine::Vec3 hit;
  if (!mm || !mm->TouchRay(e.position, character, hit) || !mm->LiftAt(hit)) return;
  // A release without a drag puts the unit back where it stood, not on the previous drag's cell.
  if (auto* s = mm->chooseHero.Get()->GetComponent<CharacterStats>()) {
    mm->curXBoard = s->xBoard;
    mm->curYBoard = s->yBoard;
  }
}

void MergeMonsterHandler::OnDrag(engine::ui::PointerEventData& e) {
  MatchManager* mm = Board(world());
  engine::Vec3 hit;
  if (mm && mm->chooseHero.Get() && mm->TouchRay(e.position, character, hit)) mm->DragTo(hit);
}

// Skips the Board test on purpose of release: a held unit is still put down when drags have closed
// meanwhile.
void MergeMonsterHandler::OnPointerUp(engine::ui::PointerEventData&) {
  MatchManager* mm = MatchManager::Instance(world());
  if (mm && mm->chooseHero.Get()) mm->OnTouchEnd();
}
