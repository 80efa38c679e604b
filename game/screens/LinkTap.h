#pragma once
// A tap on a rich text with links: the link under the one finger on the screen is opened through
// the operating system's open-address call. Taps with two or more fingers are ignored.
namespace engine::ui {
class Text;
}

class LinkTap {
 public:
  // Call once a frame; true when a link was handed to the system.
  static bool Poll(const engine::ui::Text* title);
};
