/*
 * Works out what an object inherits from the canvas groups on it and on its ancestors. The static
 * queries walk up the transform parents afresh on each call, while a Chain keeps the groups it
 * found until the transform version or the shared epoch moves. Both read the groups' settings
 * live, so flipping a switch needs no epoch change.
 */
#include "engine/ui/CanvasGroup.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {
// Starts at 1 while a new Chain holds 0, so a Chain's first query always builds its list.
uint64_t g_epoch = 1;

template <class F>
void ForGroups(const GameObject& go, F&& f) {
  for (const Transform* t = &go.transform(); t; t = t->Parent()) {
    bool stop = false;
    // Every frame for every selectable: walk the components in place rather than collect them.
    for (const auto& c : t->gameObject().Components()) {
      if (typeid(*c) != typeid(CanvasGroup)) continue;  // a final class: the exact type is the only match
      auto* g = static_cast<CanvasGroup*>(c.get());
      if (g->IsDestroying() || !g->Enabled()) continue;
      if (!f(*g)) return;
      stop = stop || g->ignoreParentGroups;
    }
    // Tested only after the whole object, so other groups beside the one that ignores its parents
    // still count.
    if (stop) return;
  }
}
}  // namespace

CanvasGroup::CanvasGroup() { ++g_epoch; }
CanvasGroup::~CanvasGroup() { ++g_epoch; }
uint64_t CanvasGroup::Epoch() { return g_epoch; }

float CanvasGroup::AlphaFor(const GameObject& go) {
  float a = 1;
  // Two groups at 0.5 give 0.25; if the lower one ignores its parents, the result is 0.5.
  ForGroups(go, [&](CanvasGroup& g) { a *= g.alpha; return true; });
  return a;
}

bool CanvasGroup::InteractableFor(const GameObject& go) {
  bool on = true;
  ForGroups(go, [&](CanvasGroup& g) { on = g.interactable; return on; });
  return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& go) {
  bool on = true;
  ForGroups(go, [&](CanvasGroup& g) { on = g.blocksRaycasts; return on; });
  return on;
}

// The same walk as InteractableFor, over the groups found last time.
bool CanvasGroup::Chain::InteractableFor(const GameObject& go) {
  const uint64_t version = go.transform().Version();
  // A destroyed group has raised the epoch, so its stored pointer is dropped here before it could
  // be read. The object itself is not compared, so keep one Chain per object. Disabled groups are
  // stored too, because enabling one does not raise the epoch.
  if (version != transformVersion_ || g_epoch != epoch_) {
    entries_.clear();
    uint32_t depth = 0;
    for (const Transform* t = &go.transform(); t; t = t->Parent(), ++depth)
      for (const auto& c : t->gameObject().Components())
        if (typeid(*c) == typeid(CanvasGroup)) entries_.push_back({static_cast<const CanvasGroup*>(c.get()), depth});
    transformVersion_ = version;
    epoch_ = g_epoch;
  }
  bool stop = false;
  uint32_t depth = 0;
  for (const Entry& e : entries_) {
    // A new depth means the previous object's groups are done, the same point at which ForGroups
    // stops.
    if (e.depth != depth) {
      if (stop) break;
      depth = e.depth;
    }
    const CanvasGroup& g = *e.group;
    if (g.IsDestroying() || !g.Enabled()) continue;
    if (!g.interactable) return false;
    stop = stop || g.ignoreParentGroups;
  }
  return true;
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

// A graphic without a RectTransform is not hit.
bool Graphic::HitTest(Vec2 screenPos) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPos);
}

}  // namespace engine::ui
