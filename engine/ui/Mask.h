#pragma once
// Clips the object's children to its rect (rounded or elliptic if asked). An inverted mask does the
// opposite: its children are hidden inside the rect and let the pointer through there, which cuts a
// hole in a full-screen overlay (transition reveals, tutorial highlights).
#include "engine/core/Component.h"

namespace engine::ui {

enum class MaskShape { Rect, RoundedRect, Ellipse };

class Mask : public Component {
 public:
  uint32_t Kinds() const override { return Component::Kinds() | kind::kMask; }
  MaskShape shape = MaskShape::Rect;
  float cornerRadius = 0;  // canvas units, for RoundedRect
  bool inverted = false;
  bool showMaskGraphic = true;  // draw the mask object's own graphic
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKind<ui::Mask> {
  static constexpr uint32_t bit = kind::kMask;
};
}  // namespace engine
