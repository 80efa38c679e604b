/*
 * Works out interface rectangles and the affine maps between local, parent, canvas and screen
 * space, afresh on each call. Sizes come from the parent, so LocalRect and LocalToCanvas recurse
 * upwards until they reach the root canvas, whose size is the screen divided by its scale factor.
 * LocalToScreen adds that factor, and the position setters and hit tests run the maps backwards
 * through Inverse. The canvas lookup alone is cached, keyed on the hierarchy version and on an
 * epoch that canvases advance as they come and go.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

Affine2 Affine2::Inverse() const {
  float det = a.x * b.y - b.x * a.y;
  // A map flattened to nothing, such as one with a scale of 0, has no inverse; the identity is
  // returned instead of dividing by zero.
  if (std::fabs(det) < 1e-12f) return {};
  float inv = 1.0f / det;
  Vec2 ia{b.y * inv, -a.y * inv}, ib{-b.x * inv, a.x * inv};
  Affine2 r{ia, ib, {}};
  // The inverse must send t back to the origin, so its offset is -t passed through the inverted
  // axes, which have to be set first.
  r.t = -(r.ApplyVector(t));
  return r;
}

float Canvas::ScaleFactor() const {
  Vec2 s = ScreenSize(world());
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || s.x <= 0 || s.y <= 0) return 1;
  // Blending logarithms gives a weighted geometric mean: with the width at 2 times the reference,
  // the height at 1 times and a match of 0.5, the factor is 2^0.5, about 1.41. The guard above
  // keeps zero sizes out of the logarithm.
  float lw = std::log2(s.x / referenceResolution.x), lh = std::log2(s.y / referenceResolution.y);
  return std::exp2(lw + (lh - lw) * math::Clamp01(matchWidthOrHeight));
}

Vec2 Canvas::Size() const { return ScreenSize(world()) / ScaleFactor(); }

Vec2 Canvas::ScreenSize(const World& world) {
  const Screen& s = Screen::Of(world);
  return {static_cast<float>(s.Width()), static_cast<float>(s.Height())};
}

// Both ends of a canvas's life advance the epoch, which makes every cached GetCanvas result look
// itself up again.
Canvas::Canvas() { ++epoch_; }
Canvas::~Canvas() { ++epoch_; }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  if (gameObject().Layer() == 0) gameObject().SetLayer(kUiLayer);
}

void RectTransform::Awake() {
  if (gameObject().Layer() == 0) gameObject().SetLayer(kUiLayer);
}

void RectTransform::Stretch(Vec2 insetMin, Vec2 insetMax) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  // With full-stretch anchors the size is the parent's plus sizeDelta. Insets of 10 left and 30
  // right in a parent 200 wide give a width of 160 and an offset of -10, so a centred pivot lands
  // at 90 and the edges at 10 and 170.
  anchoredPosition = (insetMin - insetMax) * 0.5f;
  sizeDelta = -(insetMin + insetMax);
}

void RectTransform::Place(Vec2 anchorAndPivot, Vec2 size, Vec2 position) {
  anchorMin = anchorMax = pivot = anchorAndPivot;
  sizeDelta = size;
  anchoredPosition = position;
}

namespace {

// A root: an object with a Canvas and no canvas above it.
bool IsRoot(const RectTransform& rt) {
  if (!rt.GetComponent<Canvas>()) return false;
  // A canvas nested under another is not a root and is laid out by its anchors like any other
  // rect.
  for (const Transform* t = rt.transform().Parent(); t; t = t->Parent())
    if (t->gameObject().GetComponent<Canvas>()) return false;
  return true;
}

Affine2 Trs(Vec2 pos, float degrees, Vec3 scale) {
  float r = degrees * kDeg2Rad, c = std::cos(r), s = std::sin(r);
  // The columns are the rotated axes, each stretched by its own scale, so scale applies before
  // rotation. Scale z plays no part.
  return {Vec2{c, s} * scale.x, Vec2{-s, c} * scale.y, pos};
}

}  // namespace

RectTransform* RectTransform::ParentRect() const {
  for (Transform* t = transform().Parent(); t; t = t->Parent())
    if (auto* rt = t->gameObject().GetComponent<RectTransform>()) return rt;
  return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
  const uint64_t version = transform().Version();
  // A null result is cached too. A canvas being destroyed has not yet advanced the epoch in its
  // destructor, hence the separate test.
  if (version == canvasVersion_ && Canvas::Epoch() == canvasEpoch_ && !(canvas_ && canvas_->IsDestroying()))
    return canvas_;
  Canvas* found = nullptr;
  // The walk goes on after a hit, so the outermost canvas wins.
  for (const Transform* t = &transform(); t; t = t->Parent())
    if (auto* c = t->gameObject().GetComponent<Canvas>()) found = c;
  canvas_ = found;
  canvasVersion_ = version;
  canvasEpoch_ = Canvas::Epoch();
  return found;
}

Vec2 RectTransform::ParentSize() const {
  if (RectTransform* p = ParentRect()) return p->LocalRect().Size();
  return Canvas::ScreenSize(world());
}

Rect RectTransform::LocalRectIn(Vec2 ps) const {
  Vec2 size = Vec2{(anchorMax.x - anchorMin.x) * ps.x, (anchorMax.y - anchorMin.y) * ps.y} + sizeDelta;
  // The origin is the pivot: a width of 120 with pivot 0.5 spans -60 to 60.
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::LocalRect() const {
  Vec2 size;
  // A root takes its size from the canvas; its anchors and sizeDelta are ignored.
  if (IsRoot(*this)) {
    size = GetComponent<Canvas>()->Size();
  } else {
    Vec2 ps = ParentSize();
    size = Vec2{(anchorMax.x - anchorMin.x) * ps.x, (anchorMax.y - anchorMin.y) * ps.y} + sizeDelta;
  }
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Affine2 RectTransform::LocalToParent(Vec2 ps, Vec2 parentPivot) const {
  // The parent's bottom-left corner measured from the parent's pivot, the origin of the space this
  // map leads into.
  Vec2 pmin{-parentPivot.x * ps.x, -parentPivot.y * ps.y};
  Vec2 aMin = pmin + Vec2{ps.x * anchorMin.x, ps.y * anchorMin.y};
  Vec2 aMax = pmin + Vec2{ps.x * anchorMax.x, ps.y * anchorMax.y};
  Vec2 ref = aMin + Vec2{(aMax.x - aMin.x) * pivot.x, (aMax.y - aMin.y) * pivot.y};
  // The object's Transform adds on top of the layout, so transform tweens (pulses, shakes, slides) work.
  const Transform& tr = transform();
  Vec3 off = tr.LocalPosition(), ts = tr.LocalScale();
  float extraRot = 0;
  if (!(tr.LocalRotation() == Quat::Identity())) extraRot = tr.LocalEulerAngles().z;
  return Trs(ref + anchoredPosition + Vec2{off.x, off.y}, rotation + extraRot,
             {localScale.x * ts.x, localScale.y * ts.y, localScale.z * ts.z});
}

Vec3 RectTransform::LocalPosition() const {
  if (IsRoot(*this)) return {};
  RectTransform* p = ParentRect();
  Vec2 ps = p ? p->LocalRect().Size() : Canvas::ScreenSize(world());
  Vec2 pp = p ? p->pivot : Vec2{0, 0};
  Vec2 t = LocalToParent(ps, pp).t;
  return {t.x, t.y, 0};
}

void RectTransform::SetLocalPosition(Vec3 p) {
  // Position moves one for one with anchoredPosition, so adding the difference is enough and
  // leaves anchors and Transform offset alone.
  Vec3 cur = LocalPosition();
  anchoredPosition += Vec2{p.x - cur.x, p.y - cur.y};
}

Affine2 RectTransform::LocalToCanvas() const {
  if (IsRoot(*this)) {
    Vec2 size = GetComponent<Canvas>()->Size();
    return Trs({size.x * pivot.x, size.y * pivot.y}, 0, {1, 1, 1});
  }
  RectTransform* p = ParentRect();
  if (!p) return LocalToParent(Canvas::ScreenSize(world()), {0, 0});
  // The right-hand map applies first: own space to parent, then parent to canvas.
  return p->LocalToCanvas() * LocalToParent(p->LocalRect().Size(), p->pivot);
}

Affine2 RectTransform::LocalToScreen() const {
  Canvas* c = GetCanvas();
  float s = c ? c->ScaleFactor() : 1.0f;
  Affine2 scale{{s, 0}, {0, s}, {0, 0}};
  return scale * LocalToCanvas();
}

Vec2 RectTransform::Position() const { return LocalToScreen().t; }

void RectTransform::SetPosition(Vec2 screenPos) {
  if (IsRoot(*this)) return;
  RectTransform* p = ParentRect();
  Affine2 parentToScreen = p ? p->LocalToScreen() : Affine2{};
  // anchoredPosition is measured in the parent's space, so the target is taken there first; this
  // holds under rotated or scaled parents.
  Vec2 want = parentToScreen.Inverse().Apply(screenPos);
  Vec3 have = LocalPosition();
  anchoredPosition += want - Vec2{have.x, have.y};
}

std::array<Vec2, 4> RectTransform::ScreenCorners() const {
  Rect r = LocalRect();
  Affine2 m = LocalToScreen();
  return {m.Apply(r.Min()), m.Apply({r.x, r.y + r.height}), m.Apply(r.Max()), m.Apply({r.x + r.width, r.y})};
}

Rect RectTransform::ScreenRect() const {
  auto c = ScreenCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (Vec2 p : c) {
    x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 RectTransform::ScreenToLocal(Vec2 screenPos) const { return LocalToScreen().Inverse().Apply(screenPos); }

// Testing in local space keeps the hit exact for a rotated rect, where ScreenRect would also cover
// the empty corners.
bool RectTransform::ContainsScreenPoint(Vec2 screenPos) const { return LocalRect().Contains(ScreenToLocal(screenPos)); }

}  // namespace engine::ui
