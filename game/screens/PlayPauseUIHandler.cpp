/*
 * Runs the pause menu by stopping game time when it opens and handing the time scale back when it
 * closes. TurnOn freezes time, then OnTurnOn brings in the bar and the title a frame later;
 * TurnOff sends both out again. Restart leaves by another path: the reward callback resets the
 * game data and reloads the scene without going through TurnOff.
 */
#include "game/screens/PlayPauseUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/LogUtils.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GamePlayUIController.h"
#include "game/screens/TimeController.h"
#include "game/screens/UIAnimation.h"

// The screen set on this object wins; the router's is the fallback, and null means neither has
// one.
UIScreen* PlayPauseUIHandler::Settings() const {
  if (settingUIHandler) return settingUIHandler;
  GamePlayUIController* r = GamePlayUIController::Instance(world());
  return r ? r->settingUIHandler : nullptr;
}

void PlayPauseUIHandler::TurnOn() {
  // The game stands still under the menu.
  engine::Time::Of(*this).SetTimeScale(0);
  UIScreen::TurnOn();
  if (settingBtn) settingBtn->SetActive(Settings() != nullptr);
}

engine::Routine PlayPauseUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  if (menuBar) menuBar->GoIn();
  if (pauseTxt) pauseTxt->GoIn();
}

void PlayPauseUIHandler::TurnOff() {
  if (!IsOpen()) return;
  if (menuBar) menuBar->GoOut();
  if (pauseTxt) pauseTxt->GoOut();
  // Its own click; the resume button clicks too, so closing through the router sounds twice.
  SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f, false);
  UIScreen::TurnOff();
  // TimeController decides how time resumes if there is one; otherwise the GameManager's scale is
  // restored, or 1 without a manager.
  if (TimeController::Instance(world()))
    TimeController::Instance(world())->Resume();
  else
    engine::Time::Of(*this).SetTimeScale(GameManager::Instance(world()) ? GameManager::Instance(world())->TimeScale() : 1);
}

void PlayPauseUIHandler::RestartBtn() {
  if (!GameManager::Instance(world())) return;
  // The reward arrives later, when this menu may be gone, so the callback holds a Ref and tests
  // it.
  engine::Ref<PlayPauseUIHandler> self(this);
  GameManager::Instance(world())->ShowRewardAds(
      [self] {
        if (PlayPauseUIHandler* p = self.Get()) p->OnRewardAdsEnd();
      },
      nullptr, "OnClickRestartBtn");
}

void PlayPauseUIHandler::OnRewardAdsEnd() {
  if (GameManager::Instance(world())) GameManager::Instance(world())->ResetData();
  // TurnOff is not called on this path, so the 0 set by TurnOn must be undone here.
  engine::Time::Of(*this).SetTimeScale(1);
  GameServices::Of(gameObject().world()).board().ReloadScene(gameObject().world());
}

void PlayPauseUIHandler::SettingBtn() {
  if (UIScreen* settings = Settings())
    settings->TurnOn();
  else
    LogUtils::Log("Settings screen not built yet; not opened");
}
