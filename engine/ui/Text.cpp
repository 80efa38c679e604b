/*
 * Turns a label's string and settings into one textured quad. Canvas units become pixels in the
 * style, the rasterizer returns a shared bitmap for it, and the anchor decides where that bitmap
 * sits in the rect. Drawing and link lookup both go through the same layout, so link boxes line up
 * with the letters on screen. The best-fit size and the last uploaded bitmap are remembered
 * between calls, which spares repeated measuring and uploading.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"

namespace engine::ui {
namespace {
// The anchors are declared row by row, three to a row, so LowerCenter (7) gives column 1 here and
// row 2 below. Reordering the enum would break both.
int Col(TextAnchor a) { return static_cast<int>(a) % 3; }
int Row(TextAnchor a) { return static_cast<int>(a) / 3; }  // 0 upper, 1 middle, 2 lower
float CanvasScale(const Component& c) {
  auto* rt = c.GetComponent<RectTransform>();
  Canvas* cv = rt ? rt->GetCanvas() : nullptr;
  return cv ? cv->ScaleFactor() : 1.0f;
}
}  // namespace

TextStyle Text::StyleFor(float size, float scale, float widthUnits) const {
  TextStyle st;
  st.sizePx = std::max(1, static_cast<int>(std::lround(size * scale)));
  // The fill is opaque because Populate puts the tint's alpha on the quad; a fading label can thus
  // keep using one bitmap.
  st.color = {color.r, color.g, color.b, 1};
  st.outlineColor = outlineColor;
  // A thin outline does not vanish by rounding: 0.3 px rounds to 0 and is raised to 1.
  st.outlinePx = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale))) : 0;
  st.shadowColor = shadowColor;
  st.shadowOffsetPx = shadowOffset * scale;
  st.bold = bold;
  st.richText = richText;
  st.align = Col(alignment) == 0 ? HAlign::Left : Col(alignment) == 1 ? HAlign::Center : HAlign::Right;
  // At least 1, since 0 would tell the rasterizer not to wrap at all.
  st.maxWidthPx = wrap ? std::max(1, static_cast<int>(std::floor(widthUnits * scale))) : 0;
  st.lineSpacing = lineSpacing;
  return st;
}

float Text::ResolvedFontSize() const {
  if (!bestFit) return fontSize;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return fontSize;
  Rect r = rt->LocalRect();
  float scale = CanvasScale(*this);
  std::string key = text + "|" + std::to_string(fontSize) + "|" + std::to_string(minSize) + "|" + std::to_string(r.width) + "x" +
                    std::to_string(r.height) + "|" + std::to_string(scale) + "|" + std::to_string(outlineWidth);
  if (key == fitKey_) return fitSize_;
  float size = fontSize;
  // Each step takes 8% off, so 48 goes to 44.16, then about 40.6, and so on. Reaching minSize ends
  // the loop without another measurement, so text may still overflow at that size.
  while (size > minSize) {
    Vec2 m = TextRasterizer::Measure(text, StyleFor(size, scale, r.width));
    if (m.x <= r.width * scale + 1 && m.y <= r.height * scale + 1) break;
    size = std::max(minSize, size * 0.92f);
  }
  fitKey_ = key;
  fitSize_ = size;
  return size;
}

Text::Layout Text::MakeLayout(const Rect& local) const {
  Layout L;
  L.scale = CanvasScale(*this);
  L.bitmap = TextRasterizer::Render(text, StyleFor(ResolvedFontSize(), L.scale, local.width));
  // Bitmap pixels divided by the scale are canvas units again, the units of the rect.
  float w = static_cast<float>(L.bitmap->width) / L.scale, h = static_cast<float>(L.bitmap->height) / L.scale;
  int c = Col(alignment), r = Row(alignment);
  float x = c == 0 ? local.x : c == 1 ? local.x + (local.width - w) * 0.5f : local.x + local.width - w;
  // Local y points up: in a rect 100 high, a bitmap 40 high starts at +60 for the upper row, +30
  // for the middle and 0 for the lower.
  float y = r == 0 ? local.y + local.height - h : r == 1 ? local.y + (local.height - h) * 0.5f : local.y;
  // The bitmap has a margin for the outline; let the letters, not the margin, meet the edge.
  float pad = static_cast<float>(StyleFor(ResolvedFontSize(), L.scale, local.width).outlinePx + 1) / L.scale;
  if (c == 0) x -= pad;
  if (c == 2) x += pad;
  L.placed = {x, y, w, h};
  return L;
}

Vec2 Text::PreferredSize() const {
  auto* rt = GetComponent<RectTransform>();
  float scale = CanvasScale(*this);
  float width = rt ? rt->LocalRect().width : 0;
  // Measures at fontSize even when best fit is on, so the answer does not depend on the shrunken
  // size.
  Vec2 m = TextRasterizer::Measure(text, StyleFor(fontSize, scale, width));
  return m / scale;
}

std::string Text::LinkAt(Vec2 screenPos) const {
  auto* rt = GetComponent<RectTransform>();
  if (!rt || text.empty()) return "";
  Layout L = MakeLayout(rt->LocalRect());
  if (L.bitmap->links.empty() || L.placed.width <= 0) return "";
  Vec2 p = rt->ScreenToLocal(screenPos);
  // Link boxes are in bitmap pixels from the bottom-left corner. With the bitmap placed at x 10
  // and a scale of 2, a point at local x 25 falls on pixel 30.
  Vec2 b{(p.x - L.placed.x) * L.scale, (p.y - L.placed.y) * L.scale};
  for (const TextLink& l : L.bitmap->links)
    if (l.box.Contains(b)) return l.id;
  return "";
}

void Text::Populate(UiDrawList& out, const Affine2& m, const Rect& local, Color tint) {
  if (text.empty()) return;
  Layout L = MakeLayout(local);
  if (L.bitmap->width <= 0) return;
  if (!texture_) texture_ = std::make_shared<UiTexture>();
  // Comparing pointers is enough: the rasterizer hands back the same bitmap for a repeated style
  // and text while it is cached. Holding the pointer also keeps its address from being reused by
  // another bitmap.
  if (uploaded_ != L.bitmap) {
    texture_->SetPixels(L.bitmap->width, L.bitmap->height, L.bitmap->rgba);
    // The bitmap stays held here, so the texture's copy can go once uploaded.
    texture_->SetRemake([bitmap = L.bitmap](std::vector<uint8_t>& rgba, std::vector<std::vector<uint8_t>>&) { rgba = bitmap->rgba; });
    uploaded_ = L.bitmap;
  }
  Vec2 p0 = L.placed.Min(), p1 = L.placed.Max();
  Vec2 s0 = m.Apply(p0);
  Vec2 q[4];
  // Tests for no rotation or skew and a scale within 0.1% of the one the bitmap was made for.
  // Other transforms take the branch that maps all four corners.
  if (std::fabs(m.a.y) < 1e-6f && std::fabs(m.b.x) < 1e-6f && std::fabs(m.a.x - L.scale) < 1e-3f * L.scale &&
      std::fabs(m.b.y - L.scale) < 1e-3f * L.scale) {
    // Unrotated and unscaled: land on whole pixels, one texel per pixel.
    Vec2 o{std::round(s0.x), std::round(s0.y)};
    float w = static_cast<float>(L.bitmap->width), h = static_cast<float>(L.bitmap->height);
    q[0] = o; q[1] = {o.x, o.y + h}; q[2] = {o.x + w, o.y + h}; q[3] = {o.x + w, o.y};
  } else {
    q[0] = s0; q[1] = m.Apply({p0.x, p1.y}); q[2] = m.Apply(p1); q[3] = m.Apply({p1.x, p0.y});
  }
  Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  // White, because the colours are already in the bitmap; the alpha alone is left to apply.
  out.AddQuad(texture_.get(), q, uv, {1, 1, 1, tint.a});
}

}  // namespace engine::ui
