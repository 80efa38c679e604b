#pragma once
// The base of everything drawn on a canvas: a colour and whether it catches the pointer.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Graphic : public Component {
 public:
  uint32_t Kinds() const override { return Component::Kinds() | kind::kGraphic; }
  Color color = Color::White();
  bool raycastTarget = true;

  Color GetColor() const { return color; }
  void SetColor(Color c) { color = c; }
  float Alpha() const { return color.a; }
  void SetAlpha(float a) { color.a = a; }

  RectTransform* rectTransform() const;

  // Appends the graphic's triangles; `tint` is the colour times the inherited alpha.
  virtual void Populate(UiDrawList& out, const Affine2& localToScreen, const Rect& local, Color tint) = 0;
  // Whether a screen point hits the graphic (its rect by default).
  virtual bool HitTest(Vec2 screenPos) const;
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKind<ui::Graphic> {
  static constexpr uint32_t bit = kind::kGraphic;
};
}  // namespace engine
