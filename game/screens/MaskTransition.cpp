/*
 * Animates the mask overlay in two independent ways: by the size of the mask rect, through SizeTo,
 * and by the alpha of the canvas group. The input flags of the group change when a tween
 * completes, not when it starts.
 */
#include "game/screens/MaskTransition.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

void MaskTransition::SetOverlay(bool interactive, bool blocking) {
  if (!canvasGroup) return;
  canvasGroup->SetInteractable(interactive);
  canvasGroup->SetBlocksRaycasts(blocking);
}

void MaskTransition::SizeTo(engine::Vec2 size, float duration, std::function<void()> done) {
  if (!currentMask) {
    // Without a mask the end is reported at once, so a caller waiting for it still goes on. The
    // callback is called unchecked and must not be empty.
    done();
    return;
  }
  engine::Tween::Kill(&currentMask->gameObject());
  engine::ui::DOSizeDelta(*currentMask, size, duration).SetUpdate(true).OnComplete(std::move(done));
}

void MaskTransition::StartScene(OnOpenCompleted logEventOK) {
  SizeTo({maxDeltaSize, maxDeltaSize}, loadSceneAnimDuration, [this, logEventOK] {
    SetOverlay(false, false);
    if (logEventOK) logEventOK();
  });
}

void MaskTransition::EndScene(OnCloseCompleted logEventOK) {
  SizeTo({0, 0}, endSceneAnimDuration, [this, logEventOK] {
    SetOverlay(true, true);
    OnCloseTransitionAnimationCompleted.Raise();
    if (logEventOK) logEventOK();
  });
}

void MaskTransition::HighLightArea(OnHighLightCompleted onHighLightCompleted) {
  SizeTo({currentHighLightSize.x, currentHighLightSize.y}, endSceneAnimDuration, [this, onHighLightCompleted] {
    if (canvasGroup) {
      canvasGroup->SetInteractable(true);
      // When the flag is off, raycast blocking stays as it was.
      if (blockOnHighLight_) canvasGroup->SetBlocksRaycasts(true);
    }
    // EndScene raises this same event, so a listener cannot tell closing from framing.
    OnCloseTransitionAnimationCompleted.Raise();
    if (onHighLightCompleted) onHighLightCompleted();
  });
}

void MaskTransition::FadeIn(float duration) {
  // Both fades share this one tween, so a new fade replaces the running one instead of competing
  // for the alpha.
  fadeTween.Kill();
  if (!canvasGroup) return;
  fadeTween = engine::ui::DOFade(*canvasGroup, 1, duration).SetUpdate(true).OnComplete([this] { SetOverlay(true, true); });
}

void MaskTransition::FadeOut(float duration) {
  fadeTween.Kill();
  if (!canvasGroup) return;
  fadeTween = engine::ui::DOFade(*canvasGroup, 0, duration).SetUpdate(true).OnComplete([this] { SetOverlay(false, false); });
}
