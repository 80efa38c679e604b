#pragma once
// A picture: a procedural sprite or a texture region, drawn simple, nine-sliced or filled.
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Image() = default;
  explicit Image(SpriteShape s) : shape(s) {}

  SpriteShape shape = SpriteShape::None;
  Sprite sprite;  // used when valid, in place of the shape
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float pixelsPerUnitMultiplier = 1;  // nine-slice borders shrink as this grows

  float FillAmount() const { return fillAmount; }
  void SetFillAmount(float f) { fillAmount = math::Clamp01(f); }
  void SetShape(SpriteShape s) { shape = s; sprite = {}; }
  void SetSprite(Sprite s) { sprite = std::move(s); }
  // The sprite drawn: the custom one, or the shape's atlas region.
  const Sprite& ActiveSprite() const;

  void Populate(UiDrawList& out, const Affine2& localToScreen, const Rect& local, Color tint) override;
};

}  // namespace engine::ui
