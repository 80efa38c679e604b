#pragma once
// The settings screen: the sound and vibration switches, steering sensitivity and, during a run,
// resume and restart. The master's movement is paused while it is open during a run.
#include "game/screens/UIScreen.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Slider;
}  // namespace engine::ui
class IMasterRun;

class SettingUIHandler : public UIScreen {
 public:
  engine::ui::RectTransform* popRect = nullptr;
  engine::GameObject* btnHolder = nullptr;
  // The panel (and its shadow) take the height of what they hold: taller with resume and restart shown.
  engine::ui::RectTransform* panel = nullptr;
  engine::ui::RectTransform* panelShadow = nullptr;
  float heightWithButtons = 0, heightWithout = 0;
  engine::ui::Slider* senciSlider = nullptr;
  // The run phase's master, when the scene has one.
  IMasterRun* master = nullptr;

  float Sensi() const;
  void SetSensi(float v);

  void TurnOn() override;
  void TurnOff() override;
  void CloseBtn();
  void ResumeBtn();
  void RestartBtn();
  void OnChangeSensi();
 protected:
  engine::Routine OnTurnOn() override;

 private:
  bool MasterRunningAndAlive() const;
  void AskInterstitial();
};
