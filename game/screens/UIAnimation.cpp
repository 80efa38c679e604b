/*
 * Moves a transform between two local positions, dropping any slide still under way first.
 */
#include "game/screens/UIAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"

void UIAnimation::Awake() {
  if (!trans) trans = &transform();
}

void UIAnimation::GoIn() {
  if (!trans) return;
  engine::DOKill(*trans);
  // Entry starts from outPos wherever the object stood; GoOut leaves from its present place.
  trans->SetLocalPosition(outPos);
  engine::DOLocalMove(*trans, inPos, timeAction).SetEase(ease).SetUpdate(unscaled);
}

void UIAnimation::GoOut() {
  if (!trans) return;
  engine::DOKill(*trans);
  engine::DOLocalMove(*trans, outPos, timeAction).SetEase(ease).SetUpdate(unscaled);
}
