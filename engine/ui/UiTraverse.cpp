/*
 * Flattens canvas trees into a stream of callbacks, one for each graphic to draw. ForEachGraphic
 * takes the outermost live canvases from a list cached in the world, sorts them and starts a
 * recursive Visit on each. Visit copies the parent's Node, so what one branch changes never
 * reaches its siblings. Clips collected on the way are in screen space, and ClipContains tests a
 * point against them.
 */
#include "engine/ui/UiTraverse.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"

namespace engine::ui {
namespace {

struct Node {
  Affine2 toScreen;
  Rect local;
  Vec2 pivot;
  float alpha;
  bool blocks;
  UiClip clip;
};

void Visit(GameObject& go, const Node& parent, bool root, const std::function<void(const GraphicVisit&)>& fn) {
  if (!go.ActiveInHierarchy() || go.IsDestroying()) return;
  Node n = parent;
  for (const auto& c : go.Components()) {
    auto* g = As<CanvasGroup>(c.get());
    if (!g || g->IsDestroying() || !g->Enabled()) continue;
    // Replaces what came from above instead of combining with it: under an alpha of 0.5, a group
    // at 0.8 gives 0.4, or 0.8 when it ignores its parents.
    if (g->ignoreParentGroups) { n.alpha = g->alpha; n.blocks = g->blocksRaycasts; }
    else { n.alpha *= g->alpha; n.blocks = n.blocks && g->blocksRaycasts; }
  }
  // ForEachGraphic has already laid out the root. An object without a RectTransform passes its
  // parent's layout on unchanged.
  if (!root) {
    if (auto* rt = go.GetComponent<RectTransform>()) {
      n.local = rt->LocalRectIn(parent.local.Size());
      n.toScreen = parent.toScreen * rt->LocalToParentIn(parent.local.Size(), parent.pivot);
      n.pivot = rt->pivot;
    }
  }
  Mask* mask = go.GetComponent<Mask>();
  if (mask && !mask->IsActiveAndEnabled()) mask = nullptr;
  for (auto& c : go.Components()) {
    auto* g = As<Graphic>(c.get());
    if (!g || !g->IsActiveAndEnabled() || g->IsDestroying()) continue;
    if (mask && !mask->showMaskGraphic) continue;
    // Sent before the mask below changes n.clip, so a mask cuts its descendants but not the
    // graphics on its own object.
    fn(GraphicVisit{g, n.toScreen, n.local, n.alpha, n.blocks, n.clip});
  }
  if (mask) {
    // All four corners are needed because a rotated rect may have its extremes at any of them; the
    // clip is their upright bounding box.
    Vec2 c[4] = {n.toScreen.Apply(n.local.Min()), n.toScreen.Apply({n.local.x, n.local.y + n.local.height}),
                 n.toScreen.Apply(n.local.Max()), n.toScreen.Apply({n.local.x + n.local.width, n.local.y})};
    Vec4 r{c[0].x, c[0].y, c[0].x, c[0].y};
    for (Vec2 p : c) { r.x = std::min(r.x, p.x); r.y = std::min(r.y, p.y); r.z = std::max(r.z, p.x); r.w = std::max(r.w, p.y); }
    // Square root of the area factor, so a scale of 2 by 8 multiplies the corner radius by 4.
    float scale = std::sqrt(std::fabs(n.toScreen.a.x * n.toScreen.b.y - n.toScreen.a.y * n.toScreen.b.x));
    float radius = mask->shape == MaskShape::Ellipse ? -1.0f : mask->shape == MaskShape::RoundedRect ? mask->cornerRadius * scale : 0.0f;
    if (mask->inverted) {
      n.clip.hole = r;
      n.clip.holeRadius = radius;
      n.clip.hasHole = true;
    } else {
      Vec4& o = n.clip.rect;
      // Masks that do not overlap leave a minimum above its maximum, which ShapeDistance reports
      // as outside for any point.
      n.clip.rect = {std::max(o.x, r.x), std::max(o.y, r.y), std::min(o.z, r.z), std::min(o.w, r.w)};
      n.clip.radius = radius;
    }
  }
  for (Transform* child : go.transform().Children()) Visit(child->gameObject(), n, false, fn);
}

// Distance to a rect that may be rounded (radius > 0) or an ellipse (radius < 0); negative inside.
float ShapeDistance(const Vec4& r, float radius, Vec2 p) {
  Vec2 c{(r.x + r.z) * 0.5f, (r.y + r.w) * 0.5f}, h{(r.z - r.x) * 0.5f, (r.w - r.y) * 0.5f};
  Vec2 q = p - c;
  if (radius < 0) {
    // Avoids dividing by zero; a flat ellipse contains nothing.
    if (h.x <= 0 || h.y <= 0) return 1;
    Vec2 u{q.x / h.x, q.y / h.y};
    return (u.Length() - 1) * std::min(h.x, h.y);
  }
  // A 100 by 40 rect with radius 50 is held to 20, half its shorter side.
  float rr = std::min(radius, std::min(h.x, h.y));
  Vec2 d{std::fabs(q.x) - h.x + rr, std::fabs(q.y) - h.y + rr};
  Vec2 m{std::max(d.x, 0.0f), std::max(d.y, 0.0f)};
  return m.Length() + std::min(std::max(d.x, d.y), 0.0f) - rr;
}

// Every canvas of a world, in the order of their objects, found again only when a canvas was made or
// removed: a pointer over the interface is asked about every frame of a drag.
struct CanvasList {
  uint64_t epoch = 0;
  std::vector<Ref<Canvas>> all;
};

const std::vector<Ref<Canvas>>& AllCanvases(World& w) {
  CanvasList* list = w.Find<CanvasList>();
  if (!list) list = &w.Emplace<CanvasList>();
  if (list->epoch != Canvas::Epoch()) {
    list->epoch = Canvas::Epoch();
    list->all.clear();
    for (const auto& o : w.Objects())
      for (Canvas* c : o->GetComponents<Canvas>()) list->all.emplace_back(c);
  }
  return list->all;
}

}  // namespace

bool ClipContains(const UiClip& c, Vec2 p) {
  if (ShapeDistance(c.rect, c.radius, p) > 0) return false;
  if (c.hasHole && ShapeDistance(c.hole, c.holeRadius, p) < 0) return false;
  return true;
}

void ForEachGraphic(World& world, const std::function<void(const GraphicVisit&)>& fn) {
  std::vector<Canvas*> canvases;
  for (const Ref<Canvas>& ref : AllCanvases(world)) {
    Canvas* c = ref.Get();
    if (!c || !c->gameObject().ActiveInHierarchy() || c->gameObject().IsDestroying() || !c->Enabled()) continue;
    bool nested = false;
    // Visit on the outer canvas already reaches nested ones, so listing them would report their
    // graphics twice.
    for (Transform* t = c->transform().Parent(); t && !nested; t = t->Parent()) nested = t->gameObject().GetComponent<Canvas>() != nullptr;
    if (!nested) canvases.push_back(c);
  }
  // Stable, so canvases with equal sortOrder keep the order of the cached list.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : canvases) {
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    Node n{rt->LocalToScreen(), rt->LocalRect(), rt->pivot, 1, true, UiClip{}};
    Visit(c->gameObject(), n, true, fn);
  }
}

}  // namespace engine::ui
