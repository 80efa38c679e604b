/*
 * Lights as many key icons as there are keys and slides the counter to the mirrored side of its
 * anchor, then back to startX after two seconds. The subscription lasts from OnEnable to
 * OnDisable.
 */
#include "game/screens/HaveKeyUIController.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameManager.h"

void HaveKeyUIController::Start() {
  rectTransform = GetComponent<engine::ui::RectTransform>();
  // The resting place, whose negative is the shown place: 120 slides to -120 and back.
  if (rectTransform) startX = rectTransform->AnchoredPosition().x;
}

void HaveKeyUIController::OnEnable() {
  collect_ = GameManager::OnCollectKey(world()).Subscribe([this](int k) { OnCollectKey(k); });
}

void HaveKeyUIController::OnDisable() { collect_.Reset(); }

void HaveKeyUIController::OnCollectKey(int currentKey) {
  for (int i = 0; i < static_cast<int>(keyImgs.size()); ++i)
    keyImgs[static_cast<size_t>(i)]->gameObject().SetActive(i < currentKey);
  if (!rectTransform) return;
  engine::Tween::Kill(&rectTransform->gameObject());
  // A key collected during the wait cancels the pending return, so the two seconds start afresh.
  if (back_) StopRoutine(back_);
  engine::ui::DOAnchorPosX(*rectTransform, -startX, 0.5f).OnComplete([this] { GoOut(); });
}

void HaveKeyUIController::GoOut() { back_ = StartRoutine(BackLater()); }

engine::Routine HaveKeyUIController::BackLater() {
  co_await engine::Wait::Seconds(2.0f);
  if (rectTransform) engine::ui::DOAnchorPosX(*rectTransform, startX, 0.5f);
}
