#pragma once
// The rectangle of an interface object, laid out inside its parent's rectangle (Unity's rules):
//   anchor points = parent rect at anchorMin / anchorMax;  size = (anchorMax - anchorMin) * parent + sizeDelta;
//   the pivot sits at lerp(anchor points, pivot) + anchoredPosition; scale and rotation turn about the pivot.
// Rects are computed on demand from the hierarchy, so they are always current. The object's Transform is an
// extra offset on top: its local position (x, y), z rotation and scale apply after the layout, so transform
// tweens (pulses, shakes, slides by a distance) work on interface objects. Screen positions go through
// Position()/SetPosition().
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

class Canvas;

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y = bottom-left corner
  Vec2 Min() const { return {x, y}; }
  Vec2 Max() const { return {x + width, y + height}; }
  Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  Vec2 Size() const { return {width, height}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  bool operator==(const Rect&) const = default;
};

// A 2D affine map: p' = a*p.x + b*p.y + t.
struct Affine2 {
  Vec2 a{1, 0}, b{0, 1}, t{0, 0};
  Vec2 Apply(Vec2 p) const { return a * p.x + b * p.y + t; }
  Vec2 ApplyVector(Vec2 v) const { return a * v.x + b * v.y; }
  Affine2 operator*(const Affine2& o) const { return {ApplyVector(o.a), ApplyVector(o.b), Apply(o.t)}; }
  Affine2 Inverse() const;
};

class RectTransform : public Component {
 public:
  uint32_t Kinds() const override { return Component::Kinds() | kind::kRectTransform; }
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};
  Vec3 localScale{1, 1, 1};
  float rotation = 0;  // degrees about the pivot, counter-clockwise

  void Awake() override;

  // Property spellings, for tweens and game code.
  Vec2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vec2 p) { anchoredPosition = p; }
  Vec2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vec2 s) { sizeDelta = s; }
  Vec3 LocalScale() const { return localScale; }
  void SetLocalScale(Vec3 s) { localScale = s; }
  void SetLocalScale(float s) { localScale = {s, s, s}; }

  // Stretches to fill the parent, with insets (left, bottom) and (right, top).
  void Stretch(Vec2 insetMin = {}, Vec2 insetMax = {});
  // Anchors and pivot at one point of the parent (0..1 each), with a size and offset.
  void Place(Vec2 anchorAndPivot, Vec2 size, Vec2 position = {});

  // The rect in its own space (origin at the pivot), canvas units.
  Rect LocalRect() const;
  // The local position Unity would show: the pivot relative to the parent's pivot.
  Vec3 LocalPosition() const;
  void SetLocalPosition(Vec3 p);
  // The pivot in screen pixels; setting moves anchoredPosition so the pivot lands there.
  Vec2 Position() const;
  void SetPosition(Vec2 screenPos);

  // Local -> canvas units (origin at the canvas's bottom-left) and local -> screen pixels.
  Affine2 LocalToCanvas() const;
  Affine2 LocalToScreen() const;
  // The four corners in screen pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vec2, 4> ScreenCorners() const;
  // The axis-aligned screen rect around the corners.
  Rect ScreenRect() const;
  bool ContainsScreenPoint(Vec2 screenPos) const;
  Vec2 ScreenToLocal(Vec2 screenPos) const;

  // Top-down layout for walkers that already know the parent: the rect and the map into the parent's space.
  Rect LocalRectIn(Vec2 parentSize) const;
  Affine2 LocalToParentIn(Vec2 parentSize, Vec2 parentPivot) const { return LocalToParent(parentSize, parentPivot); }

  Canvas* GetCanvas() const;
  RectTransform* ParentRect() const;

 private:
  // The canvas found last, kept while no canvas came or went and the hierarchy above stayed.
  mutable Canvas* canvas_ = nullptr;
  mutable uint64_t canvasVersion_ = 0, canvasEpoch_ = 0;
  Vec2 ParentSize() const;
  Affine2 LocalToParent(Vec2 parentSize, Vec2 parentPivot) const;
};

}  // namespace engine::ui

namespace engine {
template <>
struct ComponentKind<ui::RectTransform> {
  static constexpr uint32_t bit = kind::kRectTransform;
};
}  // namespace engine
