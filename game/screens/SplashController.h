#pragma once
// The loading screen variant: loads the next scene of the build list behind a cross-fade and holds its
// activation until the player has given the privacy consent.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SceneManager.h"

namespace engine::ui {
class Image;
class RectTransform;
class CanvasGroup;
}  // namespace engine::ui

class SplashController : public engine::Component {
 public:
  engine::ui::Image* _progressImage = nullptr;
  engine::ui::RectTransform* progressRect = nullptr;
  float progressWidth = 800.0f;
  float _raiseTime = 0.5f;
  engine::RoutineHandle _raiseRoutine;
  std::shared_ptr<engine::AsyncOperation> asyncOperation;
  engine::ui::CanvasGroup* crossFade = nullptr;
  // The consent screen: how to open it and the event it raises when the player continues.
  std::function<void()> openConsentScreen;
  engine::Event<>* onContinueBtnClick = nullptr;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void LevelLoadStart();

 private:
  engine::Routine LoadingRoutine();
  engine::Routine RaiseBar(float amount);
  engine::Routine AllowActivationAfter(float seconds);
  void OnContinueBtnClick();
  void Listen();
  engine::Subscriptions subs_;
};
