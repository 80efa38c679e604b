/*
 * Runs one looping routine that puts the next frame on the image after each delay, and ends when
 * the sheet is empty.
 */
#include "game/screens/UISpriteAnimSheet.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

void UISpriteAnimSheet::Start() {
  image = GetComponent<engine::ui::Image>();
  if (animRoutine) StopRoutine(animRoutine);
  animRoutine = StartRoutine(Anim());
}

engine::Routine UISpriteAnimSheet::Anim() {
  running_ = true;
  size_t i = 0;
  while (!spriteSheet.empty()) {
    // The sheet may have been made shorter during the wait.
    if (i >= spriteSheet.size()) i = 0;
    if (image) image->sprite = spriteSheet[i];
    i = (i + 1) % spriteSheet.size();
    co_await engine::Wait::Seconds(frameDelay);
  }
  running_ = false;
}
