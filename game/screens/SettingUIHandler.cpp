/*
 * Shows the settings panel, sized for whether a run has started, and holds the master still
 * meanwhile. TurnOn lays out the panel and shrinks it to nothing, OnTurnOn pops it up and then
 * pauses the master, and TurnOff releases the master and shrinks the panel again. Sensitivity
 * lives in the GameManager's user data, not here.
 */
#include "game/screens/SettingUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameConfigs.h"
#include "game/core/GameManager.h"
#include "game/feedback/IMasterRun.h"
#include "game/feedback/SoundManager.h"
#include "game/screens/GamePlayUIController.h"

namespace {
constexpr float kPopTime = 0.3f;
}

// Without a GameManager this reads 0.7 and SetSensi does nothing.
float SettingUIHandler::Sensi() const {
  return GameManager::Instance(world()) ? GameManager::Instance(world())->GetUserData().sensitivity : 0.7f;
}

void SettingUIHandler::SetSensi(float v) {
  if (GameManager::Instance(world())) GameManager::Instance(world())->GetUserData().sensitivity = v;
}

bool SettingUIHandler::MasterRunningAndAlive() const { return master && master->IsRunning() && !master->IsDeath(); }

void SettingUIHandler::TurnOn() {
  const bool buttons = master && master->IsStartRun() && !master->IsDeath();
  if (btnHolder) btnHolder->SetActive(buttons);
  const float height = buttons ? heightWithButtons : heightWithout;
  if (panel && height > 0) {
    // The shadow must be changed first, while the panel still has its old height: from 600 to 800
    // both grow by 200. The other way round the difference would be 0.
    if (panelShadow) panelShadow->sizeDelta.y += height - panel->sizeDelta.y;
    panel->sizeDelta.y = height;
  }
  // Set without notifying, so that opening the screen does not count as a change by the player.
  if (senciSlider) senciSlider->SetValueWithoutNotify(Sensi());
  if (popRect) popRect->SetLocalScale(0.0f);
  UIScreen::TurnOn();
}

engine::Routine SettingUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  if (!popRect) co_return;
  engine::ui::DOScale(*popRect, 1.0f, kPopTime).SetUpdate(true).OnComplete([this] {
    // The screen may be closed during the 0.3 second pop; without the IsOpen test the master would
    // then be paused with no TurnOff left to release it.
    if (IsOpen() && MasterRunningAndAlive()) master->PauseMove(true);
  });
}

void SettingUIHandler::TurnOff() {
  if (!IsOpen()) return;
  if (MasterRunningAndAlive()) master->PauseMove(false);
  if (popRect) engine::ui::DOScale(*popRect, 0.0f, kPopTime).SetUpdate(true);
  UIScreen::TurnOff();
}

void SettingUIHandler::CloseBtn() {
  SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f);
  TurnOff();
}

// The event is raised even when there is no GameManager to show the advertisement.
void SettingUIHandler::AskInterstitial() {
  SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f);
  if (GameManager::Instance(world())) GameManager::Instance(world())->ShowInterAds("");
  GamePlayUIController::OnInterAdsPlay(world()).Raise();
}

void SettingUIHandler::ResumeBtn() {
  AskInterstitial();
  TurnOff();
}

void SettingUIHandler::RestartBtn() {
  AskInterstitial();
  // The data is reset before the active scene is loaded again.
  if (GameManager::Instance(world())) GameManager::Instance(world())->ResetData();
  engine::SceneManager::Of(world()).LoadSceneAsync(engine::SceneManager::Of(world()).ActiveScene());
}

void SettingUIHandler::OnChangeSensi() {
  if (!senciSlider) return;
  SetSensi(senciSlider->Value());
  // Each slider change is saved to the profile at once.
  if (GameManager::Instance(world())) GameManager::Instance(world())->SaveProfile();
}
