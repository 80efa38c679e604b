#pragma once
// The settings screen: the sound and vibration switches, steering sensitivity and, during a run,
// resume and restart. The master's movement is paused while it is open during a run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
class Slider;
}  // namespace engine::ui
class IMasterRun;

class SettingUIHandler : public engine::Component {
 public:
  engine::ui::CanvasGroup* canvasGroup = nullptr;
  float fadeInDur = 0.2f;
  float fadeOutDur = 0.2f;
  engine::ui::RectTransform* popRect = nullptr;
  engine::GameObject* btnHolder = nullptr;
  engine::ui::Slider* senciSlider = nullptr;
  // The run phase's master, when the scene has one.
  IMasterRun* master = nullptr;
  // The router's notice that an interstitial was asked for.
  engine::Event<>* onInterAdsPlay = nullptr;

  float Sensi() const;
  void SetSensi(float v);

  void TurnOn();
  void TurnOff();
  void CloseBtn();
  void ResumeBtn();
  void RestartBtn();
  void OnChangeSensi();
  bool IsOpen() const { return open_; }

 private:
  bool MasterRunningAndAlive() const;
  engine::Routine OnTurnOn();
  void AskInterstitial();
  bool open_ = false;
};
