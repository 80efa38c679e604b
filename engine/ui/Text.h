#pragma once
// A text label: size, alignment, outline, rich-text colours and links, optional best fit.
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextRasterizer.h"
#include "engine/ui/UiTexture.h"

namespace engine::ui {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
 public:
  Text() { raycastTarget = false; }
  explicit Text(std::string s) : Text() { text = std::move(s); }

  std::string text;
  float fontSize = 48;  // canvas units
  TextAnchor alignment = TextAnchor::MiddleCenter;
  Color outlineColor = Color(0, 0, 0, 0.85f);
  float outlineWidth = 0;  // canvas units; 0 = none
  Color shadowColor = Color::Clear();
  Vec2 shadowOffset{0, -4};
  bool bold = false;
  bool richText = true;
  bool wrap = true;
  float lineSpacing = 1;
  bool bestFit = false;  // shrink down to minSize until the text fits its rect
  float minSize = 10;

  const std::string& GetText() const { return text; }
  void SetText(std::string s) { text = std::move(s); }

  // The id of the link under a screen point, or "" when there is none.
  std::string LinkAt(Vec2 screenPos) const;
  // The size the text needs, canvas units (unwrapped, or wrapped to the rect's width).
  Vec2 PreferredSize() const;
  // The size used after best fit.
  float ResolvedFontSize() const;

  void Populate(UiDrawList& out, const Affine2& localToScreen, const Rect& local, Color tint) override;

 private:
  struct Layout {
    std::shared_ptr<const TextBitmap> bitmap;
    float scale = 1;  // bitmap pixels per canvas unit
    Rect placed;      // where the bitmap sits, local canvas units
  };
  Layout MakeLayout(const Rect& local) const;
  TextStyle StyleFor(float size, float scale, float widthUnits) const;

  mutable std::string fitKey_;
  mutable float fitSize_ = 0;
  std::shared_ptr<UiTexture> texture_;
  std::shared_ptr<const TextBitmap> uploaded_;
};

}  // namespace engine::ui
