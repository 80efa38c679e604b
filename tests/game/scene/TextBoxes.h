#pragma once
// Where the texts under an interface object show their letters on the screen, and which of them run into
// each other.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"

namespace scenetest {

using TextBox = std::pair<std::string, engine::ui::Rect>;

// The screen box of each shown, non-empty text's letters: its measured size centred in its rect (turned
// with it, as the wheel's labels are).
inline std::vector<TextBox> InkBoxes(engine::GameObject& root) {
  std::vector<TextBox> boxes;
  for (engine::ui::Text* t : root.GetComponentsInChildren<engine::ui::Text>()) {
    if (t->GetText().empty() || !t->gameObject().ActiveInHierarchy() || engine::ui::CanvasGroup::AlphaFor(t->gameObject()) < 0.05f ||
        t->color.a < 0.05f)
      continue;
    auto* rt = t->GetComponent<engine::ui::RectTransform>();
    const engine::ui::Rect local = rt->LocalRect();
    engine::ui::TextStyle st;
    st.sizePx = int(std::lround(t->ResolvedFontSize()));
    st.bold = t->bold;
    const engine::Vec2 m = engine::ui::TextRasterizer::Measure(t->GetText(), st);
    const float w = std::min(m.x, std::fabs(local.width)), h = std::min(m.y, std::fabs(local.height));
    const engine::Vec2 c = local.Center();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 d : {engine::Vec2{-w, -h}, engine::Vec2{w, -h}, engine::Vec2{-w, h}, engine::Vec2{w, h}}) {
      const engine::Vec2 p = rt->LocalToScreen().Apply(c + d * 0.5f);
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) continue;  // scaled away
    boxes.push_back({t->gameObject().Name(), {x0, y0, x1 - x0, y1 - y0}});
  }
  return boxes;
}

// "A runs into B" for every two boxes that overlap by more than a pixel both ways.
inline std::vector<std::string> Collisions(const std::vector<TextBox>& boxes) {
  std::vector<std::string> out;
  for (size_t i = 0; i < boxes.size(); ++i)
    for (size_t j = i + 1; j < boxes.size(); ++j) {
      const auto& a = boxes[i].second;
      const auto& b = boxes[j].second;
      const float ox = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
      const float oy = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
      if (ox > 1 && oy > 1) out.push_back(boxes[i].first + " runs into " + boxes[j].first);
    }
  return out;
}

}  // namespace scenetest
