/*
 * Sets the mask to full size without a tween, or moves it and tweens it to the highlight size.
 */
#include "game/screens/InverseMaskManager.h"

#include "engine/ui/RectTransform.h"

void InverseMaskManager::StateOpen() {
  if (currentMask) currentMask->SetSizeDelta({maxDeltaSize, maxDeltaSize});
}

void InverseMaskManager::SetPositionWindow(engine::Vec2 pos) {
  if (currentMask) currentMask->SetPosition(pos);
  HighLightArea([] {});
}
