#pragma once
// The pause menu: the game stops while it is open; restart (paid with a rewarded advertisement) and
// settings.
#include "game/screens/UIScreen.h"

class UIAnimation;

class PlayPauseUIHandler : public UIScreen {
 public:
  UIScreen* settingUIHandler = nullptr;
  UIAnimation* pauseTxt = nullptr;
  UIAnimation* menuBar = nullptr;
  // Shown only once a settings screen exists.
  engine::GameObject* settingBtn = nullptr;

  void TurnOn() override;
  void TurnOff() override;
  void RestartBtn();
  void SettingBtn();
  void OnRewardAdsEnd();

 protected:
  UIScreen* Settings() const;
  engine::Routine OnTurnOn() override;
};
