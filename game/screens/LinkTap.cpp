/*
 * Opens the link under a lone finger in the frame the touch begins, so holding or dragging that
 * finger does not open it again.
 */
#include "game/screens/LinkTap.h"

#include "engine/input/Input.h"
#include "engine/platform/OpenUrl.h"
#include "engine/ui/Text.h"

bool LinkTap::Poll(const engine::ui::Text* title) {
  if (!title || engine::Input::Of(*title).TouchCount() != 1) return false;
  const engine::Touch touch = engine::Input::Of(*title).GetTouch(0);
  if (touch.phase != engine::TouchPhase::Began) return false;
  const std::string link = title->LinkAt(touch.position);
  if (link.empty()) return false;
  return engine::OpenUrl::Open(link);
}
