// Drag, drop and merge on the hero side of the board.
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/board/ChessCreater.h"
#include "game/board/MatchManager.h"
#include "game/board/TutorialManager.h"
#include "game/combat/VisualFXController.h"
#include "game/combat/AnimStates.h"
#include "game/combat/CharacterAnimation.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"

namespace {

// Through the unit's animation component when it has one, else straight on the model's animator.
void PlayAnim(engine::GameObject& unit, AnimStates s) {
  // Falling is the one state told apart here, so any other value plays Idle. The fallback below
  // instead writes the given state's own number to the animator.
  if (auto* anim = unit.GetComponent<CharacterAnimation>(); anim && anim->animator) {
    s == AnimStates::Falling ? anim->Falling() : anim->Idle();
    return;
  }
  if (auto* animator = unit.GetComponentInChildren<engine::Animator>()) animator->SetInteger("State", static_cast<int>(s));
}

// A unit without a capsule collider is left as it is.
void SetTrigger(engine::GameObject& unit, bool on) {
  if (auto* c = unit.GetComponent<engine::CapsuleCollider>()) c->SetIsTrigger(on);
}

void Sound(engine::World& world, const char* key, float volume) { GameServices::Of(world).feedback().PlaySound(key, volume); }

}  // namespace

// Drags stop once the game has started, and during the tutorial they stay closed until the merge
// step. A missing GameManager counts as not started.
bool MatchManager::CanDrag() const {
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->isStarted) return false;
  if (GameManager::gameStates == GameStates::Tutorial && !GameServices::Of(gameObject().world()).tutorial().InMergeStep())
    return false;
  return true;
}

// Prefers the camera on cam and falls back to the world's main one. hitPoint is written only on
// success, so callers must not use it after false.
bool MatchManager::TouchRay(engine::Vec2 screen, engine::LayerMask mask, engine::Vec3& hitPoint) const {
  engine::Camera* camera = cam ? cam->GetComponent<engine::Camera>() : nullptr;
  if (!camera) camera = engine::Camera::Main(gameObject().world());
  if (!camera) return false;
  engine::RaycastHit hit;
  // The lifted unit is a trigger: the ray passes through it to what lies under the finger.
  if (!engine::Physics::Raycast(gameObject().world(), camera->ScreenPointToRay(screen), hit, engine::Physics::kInfinity, mask,
                                engine::QueryTriggerInteraction::Ignore))
    return false;
  hitPoint = hit.point;
  return true;
}

// The board array decides which unit is lifted, not the collider that was hit, so touching the
// ground of an occupied cell works too. The IsHeroCell test must come first because it guards the
// index into heros. On false, chooseHero is unchanged.
bool MatchManager::LiftAt(engine::Vec3 hitPoint) {
  const BoardCell cell = PositionInCell(hitPoint);
  if (!IsHeroCell(cell.x, cell.y)) return false;
  engine::GameObject* unit = heros[cell.x][cell.y].Get();
  if (!unit || unit->IsDestroying()) return false;
  chooseHero = unit;
  SetTrigger(*unit, true);
  PlayAnim(*unit, AnimStates::Falling);
  if (auto* s = unit->GetComponent<CharacterStats>()) s->ShowZoneLight(false);
  Sound(world(), GameConfigs::PUSH_KEY, 0.7f);
  VibratePlay();
  return true;
}

// The unit follows the finger anywhere, one unit above the hit point, but the current cell and the
// highlight move only over hero cells. A release outside them therefore drops the unit on the last
// hero cell recorded.
void MatchManager::DragTo(engine::Vec3 hitPoint) {
  engine::GameObject* unit = chooseHero.Get();
  if (!unit) return;
  unit->transform().SetPosition(hitPoint + engine::Vec3{0, 1, 0});
  const BoardCell cell = PositionInCell(hitPoint);
  if (!IsHeroCell(cell.x, cell.y)) return;
  curXBoard = cell.x;
  curYBoard = cell.y;
  // Cells are 4 units apart: cell (1, 2) puts the highlight at x = 4 - 8 = -4 and z = 8 - 12 = -4.
  if (meshCell) meshCell->transform().SetPosition({4.0f * curXBoard - 8.0f, 0.5f, 4.0f * curYBoard - 12.0f});
}

void MatchManager::Update() {
  if (!CanDrag() || engine::Input::Of(world()).TouchCount() != 1) return;
  for (const engine::Touch& touch : engine::Input::Of(world()).Touches()) {
    engine::Vec3 hit;
    // A touch that lifts a unit falls through to the DragTo below in the same frame, which records
    // the cell under the finger before any release can use it.
    if (touch.phase == engine::TouchPhase::Began) {
      if (GameManager::IsPointerOverUIElement(world())) return;
      if (!TouchRay(touch.position, character, hit) || !LiftAt(hit)) return;
    }
    if (!chooseHero.Get()) {
      // The lifted unit was removed under the finger (a reload, a sale): nothing is held any more.
      chooseHero.Reset();
      return;
    }
    if (touch.phase == engine::TouchPhase::Ended || touch.phase == engine::TouchPhase::Canceled) {
      OnTouchEnd();
      continue;
    }
    if (TouchRay(touch.position, character, hit)) DragTo(hit);
  }
}

// Settles the held unit on the current cell in one of three ways: move to an empty cell, merge
// with an equal unit, or swap places. Dragging moved only the transform, so the unit's stats still
// name the cell it came from.
void MatchManager::OnTouchEnd() {
  engine::GameObject* unit = chooseHero.Get();
  if (!unit) return;
  if (meshCell) meshCell->transform().SetPosition(MeshCellHidden());
  SetTrigger(*unit, false);
  CharacterStats* s = unit->GetComponent<CharacterStats>();
  if (s) {
    // Both cells are copied first, because the SetBoardPos calls below change what the stats hold
    // while the old cell is still needed.
    const int cx = curXBoard, cy = curYBoard;
    const int oldX = s->xBoard, oldY = s->yBoard;
    engine::GameObject* occupant = GetChess(cx, cy);
    CharacterStats* t = occupant ? occupant->GetComponent<CharacterStats>() : nullptr;
    if (!t) {
      // The old cell is cleared before the unit is entered at the new one, so the board does not
      // list it twice.
      SetPosEmty(oldX, oldY);
      s->SetBoardPos(cx, cy);
      SetObjToBoard(unit);
      PlayAnim(*unit, AnimStates::Idle);
      s->CheckCanMerge(false);
    } else if (t != s && t->characterType == s->characterType && t->combatType == s->combatType &&
               t->charName == s->charName) {
      // No next level means the pair is already at the top, so both return to their own cells.
      std::optional<std::string> next = NextLevelOf(t->charName);
      if (next) {
        // The merged unit takes the target's cell, not the one the dragged unit left, which is
        // freed separately below.
        const int tx = t->xBoard, ty = t->yBoard;
        if (mergeParticel.Valid()) {
          engine::GameObject* fx = gameObject().world().Instantiate(
              mergeParticel, {4.0f * tx - 8.0f, 0.9f, 4.0f * ty - 12.0f}, engine::Quat{});
          fx->transform().SetLocalScale(engine::Vec3::One() * 2.5f);
        }
        if (engine::GameObject* merged = CreateChar(*next, tx, ty, kHeroLayer))
          if (auto* fx = merged->GetComponentInChildren<VisualFXController>()) fx->PlayLevelUpFX();
        SetPosEmty(oldX, oldY);
        Sound(world(), GameConfigs::MERGE_KEY, 1.0f);
        s->DestroyMe();
        t->DestroyMe();
      } else {
        t->SetBoardPos(t->xBoard, t->yBoard);
        s->SetBoardPos(oldX, oldY);
        PlayAnim(*unit, AnimStates::Idle);
      }
    } else {
      // A swap: dragged from (0, 0) onto a unit at (2, 1), the held unit takes (2, 1) and the
      // other goes to (0, 0). A drop on its own cell also ends here, with t and s the same unit.
      s->CheckCanMerge(false);
      t->SetBoardPos(oldX, oldY);
      s->SetBoardPos(cx, cy);
      PlayAnim(*unit, AnimStates::Idle);
      SetObjToBoard(&t->gameObject());
      SetObjToBoard(unit);
    }
  }
  chooseHero.Reset();
  // Saving comes after the board changes, so the stored layout includes this drop.
  if (GameManager::Instance(world())) GameManager::Instance(world())->SavePlayerChess();
  Sound(world(), GameConfigs::PUT_KEY, 0.7f);
  VibratePlay();
}

void MatchManager::VibratePlay() {
  GameManager* gm = GameManager::Instance(world());
  if (gm && gm->GetUserData().vibrateOn) GameServices::Of(gameObject().world()).feedback().PlayHaptic(Haptic::Merge);
}
