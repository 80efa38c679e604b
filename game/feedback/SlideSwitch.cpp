/*
 * Flips a setting on a tap, recolours the track and slides the knob, with storage left to the
 * subclass.
 */
#include "game/feedback/SlideSwitch.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"

void SlideSwitch::Start() {
  // The knob must be laid out in its on position: an x of 30 gives 30 for on and -30 for off.
  if (handleRect) handlePosition = handleRect->anchoredPosition.x;
  SetState(ReadSetting());
}

void SlideSwitch::SetState(bool on) {
  on_ = on;
  UpdateLook();
  WriteSetting(on);
}

void SlideSwitch::UpdateLook() {
  const SwitchLook& look = on_ ? toggleOnImg : toggleOffImg;
  if (toggleImg) {
    toggleImg->SetShape(look.shape);
    toggleImg->color = look.color;
  }
  if (!handleRect) {
    // With no slide to end, the flag is cleared here, or OnClick would ignore later taps.
    isAnimating = false;
    return;
  }
  slide_.Kill();
  slide_ = engine::ui::DOAnchorPosX(*handleRect, on_ ? handlePosition : -handlePosition, kSlideTime)
               .OnComplete([this] { isAnimating = false; })
               .SetLink(this);
}

void SlideSwitch::OnClick() {
  if (isAnimating) return;
  isAnimating = true;
  SetState(!on_);
  SoundManager::Play(world(), GameConfigs::CLICK_KEY, 0.7f);
}
