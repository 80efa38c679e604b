#pragma once
// Rich-text runs: <color=#RRGGBB[AA]> or <color=name>, <b>, <link=id> (or <link="id">), each closed by its
// </tag>. A tag that is not one of these, or is malformed, stays in the text as written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct RichRun {
  std::string text;
  std::optional<Color> color;
  bool bold = false;
  std::string link;  // empty = not a link
  bool operator==(const RichRun&) const = default;
};

std::vector<RichRun> ParseRichText(std::string_view text);
// The text without tags.
std::string StripRichText(std::string_view text);
// "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, orange, grey...).
std::optional<Color> ParseColor(std::string_view s);

}  // namespace engine::ui
