/*
 * Opens and closes the settings panel and holds the run's master still while the player is in it.
 * TurnOn fades the panel in and pops it up a frame later, and the pause comes only when the pop
 * has ended; TurnOff lifts the pause first and then plays both effects backwards. Since the tweens
 * outlast the calls, their callbacks check open_ again before acting.
 */
#include "game/feedback/SettingUIHandler.h"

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

namespace {
constexpr float kPopTime = 0.3f;
}

float SettingUIHandler::Sensi() const {
  // 0.7 stands in when there is no GameManager to hold a sensitivity.
  return GameManager::Instance ? GameManager::Instance->GetUserData().sensitivity : 0.7f;
}

void SettingUIHandler::SetSensi(float v) {
  if (GameManager::Instance) GameManager::Instance->GetUserData().sensitivity = v;
}

bool SettingUIHandler::MasterRunningAndAlive() const { return master && master->IsRunning() && !master->IsDeath(); }

void SettingUIHandler::TurnOn() {
  open_ = true;
  gameObject().SetActive(true);
  if (canvasGroup) {
    canvasGroup->SetAlpha(0.0f);
    engine::ui::DOFade(*canvasGroup, 1.0f, fadeInDur).SetLink(this);
  }
  if (btnHolder) btnHolder->SetActive(master && master->IsStartRun() && !master->IsDeath());
  // Set without notice, so that opening the panel isn't taken for a change by the player and
  // saved.
  if (senciSlider) senciSlider->SetValueWithoutNotify(Sensi());
  if (popRect) popRect->transform().SetLocalScale(engine::Vec3::Zero());
  StartRoutine(OnTurnOn());
}

engine::Routine SettingUIHandler::OnTurnOn() {
  co_await engine::Wait::NextFrame();
  if (!popRect) co_return;
  engine::ui::DOScale(*popRect, 1.0f, kPopTime).SetLink(this).OnComplete([this] {
    // If the panel closes within the 0.3 s pop, TurnOff has already sent PauseMove(false); a pause
    // arriving after that would leave the master stuck.
    if (open_ && MasterRunningAndAlive()) master->PauseMove(true);
  });
}

void SettingUIHandler::TurnOff() {
  // A repeated close must not release the master or restart the fade.
  if (!open_) return;
  open_ = false;
  if (MasterRunningAndAlive()) master->PauseMove(false);
  if (popRect) engine::ui::DOScale(*popRect, 0.0f, kPopTime).SetLink(this);
  engine::Ref<engine::GameObject> self = &gameObject();
  auto hide = [self, this] {
    // A panel reopened during the fade-out stays active.
    if (self && !open_) self->SetActive(false);
  };
  if (canvasGroup)
    engine::ui::DOFade(*canvasGroup, 0.0f, fadeOutDur).SetLink(this).OnComplete(hide);
  else
    hide();
}

void SettingUIHandler::CloseBtn() {
  SoundManager::Play(GameConfigs::CLICK_KEY, 0.7f);
  TurnOff();
}

void SettingUIHandler::AskInterstitial() {
  SoundManager::Play(GameConfigs::CLICK_KEY, 0.7f);
  if (GameManager::Instance) GameManager::Instance->ShowInterAds("");
  if (onInterAdsPlay) onInterAdsPlay->Raise();
}

void SettingUIHandler::ResumeBtn() {
  AskInterstitial();
  TurnOff();
}

void SettingUIHandler::RestartBtn() {
  AskInterstitial();
  if (GameManager::Instance) GameManager::Instance->ResetData();
  engine::SceneManager::LoadSceneAsync(engine::SceneManager::ActiveScene());
}

void SettingUIHandler::OnChangeSensi() {
  if (!senciSlider) return;
  SetSensi(senciSlider->Value());
  // The profile is saved on every slider change, not when the panel closes.
  if (GameManager::Instance) GameManager::Instance->SaveProfile();
}
