/*
 * Drives the consent panel and the tutorial with taps and direct board calls, at most one action
 * per call of Step. Step runs through a chain of gates (pause count, pending tap, manager, popups,
 * consent) and the first that applies ends the frame, so the tutorial is reached only once the
 * profile has agreed. Note records a step and starts the pause that lets the interface react
 * before the next one.
 */
#include "game/scenes/FirstStartPilot.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBot.h"
#include "game/board/MatchManager.h"
#include "game/board/TutorialManager.h"
#include "game/board/TutorialUIHandler.h"
#include "game/combat/CharacterStats.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/run/ZuboMasterManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/PrivacyPolicyUIHandler.h"

namespace {

// A tap at the button's place on the screen, when a finger could reach it there.
bool PressIn(engine::GameObject* holder) {
  // The button sits somewhere below its holder, so the holder's visibility is tested first; a null
  // or hidden holder counts as not pressed.
  if (!holder || !holder->ActiveInHierarchy()) return false;
  auto* b = holder->GetComponentInChildren<engine::ui::Button>();
  return b && engine::ui::UiBot::Press(b->gameObject());
}

}  // namespace

void FirstStartPilot::Note(const char* step) {
  if (!log_.empty()) log_ += ",";
  log_ += step;
  wait_ = pace;
}

void FirstStartPilot::Step(engine::World& world) {
  // With pace 20, twenty calls just count down and the next one may act.
  if (wait_ > 0) {
    --wait_;
    return;
  }
  if (engine::Input::Of(world).ScriptPending()) return;  // a tap still going down and up
  GameManager* gm = GameManager::Instance(world);
  if (!gm) return;
  // A popup over the run holds the road: closed as a player would, with its X.
  if (ZuboMasterManager* master = ZuboMasterManager::Instance(world); master && !master->isSuccessRun) {
    for (const char* close : {"PopupClose", "BonusCloseBtn"})
      if (engine::ui::UiBot::Press(world, close)) {
        wait_ = pace;
        return;
      }
  }
  if (!gm->GetUserData().isAgree) {
    Consent(world);
    return;
  }
  if (GameManager::gameStates == GameStates::Tutorial) Tutorial(world);
}

bool FirstStartPilot::Consent(engine::World& world) {
  GamePlayUIController* router = GamePlayUIController::Instance(world);
  auto* panel = router ? dynamic_cast<PrivacyPolicyUIHandler*>(router->privacyPolicyUIHandler) : nullptr;
  if (!panel) panel = world.FindObjectOfType<PrivacyPolicyUIHandler>();
  if (!panel || !panel->IsOpen()) {
    // Counting restarts whenever the panel is found closed, so a reopened panel gets its settling
    // frames again.
    openFrames_ = 0;
    return false;
  }
  // The panel clears its box a frame after it opens.
  if (++openFrames_ < 3) return false;
  // Tick and continue fall in separate turns: the tick waits half a pace, 10 frames at 20, and
  // only the press on ContinueBtn is logged.
  if (!panel->isAgree) {
    if (panel->toggle) engine::ui::UiBot::Press(panel->toggle->gameObject());
    wait_ = pace / 2;
    return true;
  }
  engine::GameObject* cont = engine::ui::UiBot::FindUiObject(world, "ContinueBtn");
  if (!cont || !engine::ui::UiBot::Press(*cont)) return false;
  Note("consent");
  return true;
}

bool FirstStartPilot::Tutorial(engine::World& world) {
  GamePlayUIController* router = GamePlayUIController::Instance(world);
  MatchManager* mm = MatchManager::Instance(world);
  if (!router || !mm) return false;
  TutorialUIHandler* ui = router->tutorialUIHandler;
  if (ui && PressIn(ui->buyMeleeBtn)) {
    Note("buy");
    return true;
  }
  if (ui && ui->buyRangeBtn && PressIn(ui->buyRangeBtn)) {
    Note("skip");
    return true;
  }
  // With pressFight off the button is left alone and control goes on to the merge check.
  if (pressFight && ui && PressIn(ui->fightBtn)) {
    Note("fight");
    return true;
  }
  if (TutorialManager::Instance(world) && TutorialManager::Instance(world)->IsInMergeStep()) {
    // The first matching hero on cell 2,2 is the starting one; any other match goes to bought, the
    // last one winning.
    CharacterStats* start = nullptr;
    CharacterStats* bought = nullptr;
    for (CharacterStats* s : mm->herosInMatch) {
      if (!s || s->charName != GameConfigs::HERO_MLV1_NAME) continue;
      (s->xBoard == 2 && s->yBoard == 2 && !start ? start : bought) = s;
    }
    if (!start || !bought || mm->chooseHero.Get()) return false;
    // Cells are 4 units apart: column 2, row 2 gives x 0, z -4. The three steps copy a drag: lift,
    // set the target cell, release, so the cell has to be set before OnTouchEnd.
    if (!mm->LiftAt({4.0f * bought->xBoard - 8.0f, 1.0f, 4.0f * bought->yBoard - 12.0f})) return false;
    mm->curXBoard = start->xBoard;
    mm->curYBoard = start->yBoard;
    mm->OnTouchEnd();
    Note("merge");
    return true;
  }
  return false;
}

bool FirstStartPilot::ReadyToFight(const engine::World& world) {
  if (GameManager::gameStates != GameStates::Tutorial) return true;
  GamePlayUIController* router = GamePlayUIController::Instance(world);
  TutorialUIHandler* ui = router ? router->tutorialUIHandler : nullptr;
  return ui && ui->fightBtn && ui->fightBtn->ActiveInHierarchy();
}
