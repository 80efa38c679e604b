/*
 * Plays the game through its own buttons by looking at the world once per frame and tapping when a
 * screen has been up long enough. Two events feed it: a loaded scene only raises a flag that the
 * next Tick handles, and the end of a match stores the result. Tick then waits for the board, taps
 * fight until the battle begins, and claims the reward and the chests. The finished level's line
 * is logged when the next scene loads or at Finish, so that the claims made in between are part of
 * it.
 */
#include "app/LevelPilot.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBot.h"
#include "game/board/MatchManager.h"
#include "game/combat/BattleBoard.h"
#include "game/scenes/FirstStartPilot.h"
#include "game/core/GameManager.h"
#include "game/run/ZuboMasterManager.h"
#include "game/screens/EndGameUIHandler.h"
#include "game/screens/GameLoseUIHandler.h"
#include "game/board/TutorialUIHandler.h"
#include "game/screens/GameStartUIHandler.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/GameWinUIHandler.h"
#include "game/screens/OpenChestUIHandler.h"

namespace app {

namespace {
// Seconds a result screen or the chest screen stays open before the first tap on it.
constexpr double kClaimAfter = 1.0;
constexpr double kPetsWalk = 0.8;

bool Showing(const engine::Component* c) { return c && c->gameObject().ActiveInHierarchy(); }

// A tap at the button's place on the screen, when a finger could reach it there.
bool Tap(engine::GameObject* holder) {
  // A null or inactive holder gives no button, so Tap returns false and the caller can try again
  // on a later frame.
  auto* b = holder && holder->ActiveInHierarchy() ? holder->GetComponentInChildren<engine::ui::Button>() : nullptr;
  return b && engine::ui::UiBot::Press(b->gameObject());
}
}  // namespace

LevelPilot::LevelPilot(engine::World& world, double fightDelay)
    : world_(world), fightDelay_(fightDelay), time_(engine::Time::Of(world)) {
  sceneLoaded_ = engine::SceneManager::OnSceneLoaded(world_).Subscribe([this](const std::string&) { newScene_ = true; });
  matchEnd_ = BattleBoard::OnMatchEnd(world_).Subscribe([this] {
    GameManager* gm = GameManager::Instance(world_);
    if (!gm) return;
    ended_ = true;
    won_ = gm->playerIsWinner;
    // On a win the index is taken as already moved on to the next level: index 5 logs level 4
    // after a win, but level 5 after a loss.
    level_ = won_ ? gm->GameIndex() - 1 : gm->GameIndex();
    // Cleared here, so a level whose reward is never claimed does not log the figures of the one
    // before.
    reward_ = chests_ = 0;
    claimed_ = false;
    engine::Log::Debug("Battle of level " + std::to_string(level_) + " over at " + std::to_string(time_.Elapsed()) + " s");
  });
}

LevelPilot::~LevelPilot() = default;

void LevelPilot::Tick() {
  const double now = time_.Elapsed();
  MatchManager* board = MatchManager::Instance(world_);
  // Handled before the early returns below, so the finished level is reported and the timers are
  // reset even while the new scene has no board yet.
  if (newScene_) {  // a new level (the scene was loaded again)
    newScene_ = false;
    Report();
    readyAt_ = -1;
    runOverAt_ = -1;
    fought_ = false;
    lastChestTap_ = -1;
  }
  if (!board) return;
  if (engine::Input::Of(world_).ScriptPending()) return;  // a tap still going down and up
  // The board is ready once the run is over and the freed heroes have walked onto their cells.
  ZuboMasterManager* master = ZuboMasterManager::Instance(world_);
  if (master && !master->isSuccessRun) return;
  // Latched on the first frame after the run; the walk of kPetsWalk seconds is measured from here.
  if (master && runOverAt_ < 0) runOverAt_ = now;
  const bool settled = !master || now >= runOverAt_ + kPetsWalk;
  // Set once per scene, and only when both sides have someone on the board. The fight delay counts
  // from this moment.
  if (readyAt_ < 0 && settled && !board->herosInMatch.empty() && !board->monstersInMatch.empty()) readyAt_ = now;
  GamePlayUIController* router = GamePlayUIController::Instance(world_);
  if (!router) return;
  GameStartUIHandler* start = router->gameStartUIHandler;
  // In the first level's tutorial the fight waits for its step.
  if (!fought_ && readyAt_ >= 0 && now >= readyAt_ + fightDelay_ && start && start->IsOpen() &&
      FirstStartPilot::ReadyToFight(world_)) {
    // Refused before the privacy consent: tapped again until the battle begins.
    fought_ = start->Fought();
    // The tutorial has its own fight button, tried only when the usual one cannot be pressed.
    // fought_ stays false after a tap and is read anew from the start screen on the next Tick.
    if (!fought_ && !Tap(start->fightBtn) && router->tutorialUIHandler) Tap(router->tutorialUIHandler->fightBtn);
  }

  auto* end = dynamic_cast<EndGameUIHandler*>(router->endGameUIHandler);
  if (!end) return;
  for (ResultScreen* screen : {static_cast<ResultScreen*>(end->gameWinUIHandler),
                               static_cast<ResultScreen*>(end->gameLoseUIHandler)}) {
    if (!Showing(screen) || screen->wasRewarded || screen->OpenedAt() < 0) continue;
    if (now - screen->OpenedAt() < kClaimAfter) continue;
    if (!screen->claimBtn || !Tap(&screen->claimBtn->gameObject())) continue;
    // Read only after the tap went through, so reward_ and claimed_ are set together.
    reward_ = screen->reward;
    claimed_ = true;
    engine::Log::Debug("Claim at " + std::to_string(now) + " s");
    return;
  }
  auto* chest = dynamic_cast<OpenChestUIHandler*>(router->openChestUIHandler);
  if (Showing(chest) && !chest->wasClaim) {
    if (lastChestTap_ < 0) lastChestTap_ = now;  // opened this frame
    if (now - lastChestTap_ >= kClaimAfter) {
      bool tapped = false;
      for (OpenByKeyChest* c : chest->chests)
        if (!c->IsOpen() && chest->NumKey() > 0) {
          Tap(&c->gameObject());
          tapped = true;
          break;
        }
      // Moves the mark back so that the wait above ends 0.3 s from now: at 10.0 it becomes 9.3,
      // and 10.3 - 9.3 reaches kClaimAfter.
      lastChestTap_ = now - kClaimAfter + 0.3;  // one chest every 0.3 s
      // Reached without a tapped chest only when all are open or the keys are used up, so the
      // claim comes last and takes the full chest reward.
      if (!tapped && chest->claimBtn && Tap(&chest->claimBtn->gameObject())) chests_ = chest->currentReward;
    }
  }
}

void LevelPilot::Report() {
  if (!ended_) return;
  // Lowered at once, so Finish after a scene load does not log the same level twice.
  ended_ = false;
  // Coins still flying count: they are in the saved profile already.
  const double coins = GameManager::Instance(world_) ? GameManager::Instance(world_)->PlayerMoney() + GameManager::Instance(world_)->CoinsInFlight() : 0;
  char line[200];
  const std::string chests = chests_ > 0 ? " + chests " + std::to_string(static_cast<long long>(chests_)) : "";
  if (claimed_)
    std::snprintf(line, sizeof line, "Level %d %s: reward %.0f%s, coins after %.0f", level_, won_ ? "won" : "lost",
                  reward_, chests.c_str(), coins);
  else
    std::snprintf(line, sizeof line, "Level %d %s: reward not claimed yet, coins %.0f", level_, won_ ? "won" : "lost",
                  coins);
  engine::Log::Info(line);
}

void LevelPilot::Finish() {
  Report();
}

}  // namespace app
