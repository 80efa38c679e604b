/*
 * Fits its rectangle to a centred column, again on every LateUpdate, so a resized window is
 * followed.
 */
#include "game/screens/ScreenFrame.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void ScreenFrame::Fit() {
  auto* rt = GetComponent<engine::ui::RectTransform>();
  if (!rt) return;
  engine::ui::Canvas* canvas = rt->GetCanvas();
  const engine::Vec2 screen = engine::ui::Canvas::ScreenSize(world());
  // A 1920 by 1080 window gives 1.78, above 0.5625, so it is wide; 1080 by 2400 gives 0.45. The
  // height test avoids dividing by zero.
  const bool wide = screen.y > 0 && screen.x / screen.y > aspect;
  if (canvas) canvas->matchWidthOrHeight = wide ? 1.0f : 0.0f;
  const engine::Vec2 size = canvas ? canvas->Size() : engine::Vec2{1080, 1920};
  rt->anchorMin = {0.5f, 0};
  rt->anchorMax = {0.5f, 1};
  rt->pivot = {0.5f, 0.5f};
  rt->anchoredPosition = {};
  rt->sizeDelta = {wide ? size.y * aspect : size.x, 0};
}
