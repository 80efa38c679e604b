/*
 * Loads the scene after the active one in the build list behind a progress bar, and holds its
 * activation until the player has consented. LoadingRoutine starts the load and, once it is far
 * enough, either fades to the cover and activates, or opens the consent screen and ends. In the
 * second case OnContinueBtnClick finishes the job through the shared asyncOperation.
 */
#include "game/screens/SplashController.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"
#include "game/core/LogUtils.h"

namespace Wait = engine::Wait;

// Scenes built in code set the fields after the component is added, so Start listens too.
void SplashController::Listen() {
  // OnEnable and Start both come here; the size test keeps a second subscription from running the
  // handler twice per click.
  if (onContinueBtnClick && subs_.Size() == 0) subs_ += onContinueBtnClick->Subscribe([this] { OnContinueBtnClick(); });
}

void SplashController::OnEnable() { Listen(); }

void SplashController::OnDisable() { subs_.Clear(); }

void SplashController::Start() {
  Listen();
  engine::Tween::SetCapacity(*this, 500, 50);
  if (crossFade) {
    crossFade->SetAlpha(1.0f);
    // The fade may outlast the cover, so its callback holds a Ref and tests it.
    engine::Ref<engine::ui::CanvasGroup> cover = crossFade;
    engine::ui::DOFade(*crossFade, 0.0f, 0.2f).OnComplete([cover] {
      if (auto* c = cover.Get()) {
        c->SetInteractable(false);
        c->SetBlocksRaycasts(false);
      }
    });
  }
  StartRoutine(LoadingRoutine());
}

engine::Routine SplashController::LoadingRoutine() {
  co_await Wait::NextFrame();
  const auto& list = engine::SceneManager::Of(world()).BuildList();
  auto it = std::find(list.begin(), list.end(), engine::SceneManager::Of(world()).ActiveScene());
  // If the active scene is not in the list, or is its last entry, there is nothing to load and the
  // routine ends.
  if (it == list.end() || it + 1 == list.end()) co_return;
  asyncOperation = engine::SceneManager::Of(world()).LoadSceneAsync(*(it + 1));
  // Held back so the new scene cannot take over before consent and the fade.
  asyncOperation->SetAllowSceneActivation(false);
  LogUtils::Log("Pro :" + std::to_string(asyncOperation->Progress()));
  while (!asyncOperation->IsDone()) {
    float progress = asyncOperation->Progress();
    LogUtils::Log("Loading progress: " + std::to_string(progress * 100.0f) + "%");
    // The previous raise is stopped first, so that two routines never write the bar's width
    // together.
    StopRoutine(_raiseRoutine);
    float width = progressRect ? progressRect->sizeDelta.x : 0.0f;
    // The bar gets a share of the width still missing: at progress 0.5, with 100 of 400 filled,
    // the amount is 150.
    _raiseRoutine = StartRoutine(RaiseBar(progress * (progressWidth - width)));
    // From 0.9 the load counts as ready, since activation is still held back at this point.
    if (progress >= 0.9f) {
      LogUtils::Log("Press the space bar to continue");
      bool agreed = GameManager::Instance(world()) && GameManager::Instance(world())->GetUserData().isAgree;
      if (!agreed) {
        if (openConsentScreen) openConsentScreen();
        co_return;
      }
      LevelLoadStart();
      // Matches the one-second fade in LevelLoadStart, so the cover is up before the scene
      // changes.
      co_await Wait::Seconds(1.0f);
      asyncOperation->SetAllowSceneActivation(true);
      while (!asyncOperation->IsDone()) co_await Wait::NextFrame();
      co_return;
    }
    co_await Wait::NextFrame();
  }
}

engine::Routine SplashController::RaiseBar(float amount) {
  if (!progressRect) co_return;
  // Read once, so a positive amount gives the same target each frame (100 + 150 = 250) instead of
  // adding up.
  const float start = progressRect->sizeDelta.x;
  float elapsed = 0.0f;
  while (elapsed < _raiseTime) {
    co_await Wait::EndOfFrame();
    elapsed += engine::Time::Of(*this).DeltaTime();
    progressRect->sizeDelta.x = amount > 0 ? start + amount : std::min(start, elapsed / _raiseTime);
  }
}

void SplashController::LevelLoadStart() {
  if (!crossFade) return;
  engine::Ref<engine::ui::CanvasGroup> cover = crossFade;
  engine::ui::DOFade(*crossFade, 1.0f, 1.0f).OnComplete([cover] {
    if (auto* c = cover.Get()) {
      // The covering group takes input again, undoing what Start switched off after its fade.
      c->SetInteractable(true);
      c->SetBlocksRaycasts(true);
    }
  });
}

void SplashController::OnContinueBtnClick() {
  LevelLoadStart();
  if (GameManager::Instance(world())) GameManager::Instance(world())->GetUserData().SetIsAgree(world(), true);
  StartRoutine(AllowActivationAfter(0.5f));
}

engine::Routine SplashController::AllowActivationAfter(float seconds) {
  co_await Wait::Seconds(seconds);
  // Null if the continue event comes before loading has begun, or when there was no next scene.
  if (asyncOperation) asyncOperation->SetAllowSceneActivation(true);
}
