#include "engine/ui/CanvasGroup.h"

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

namespace {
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
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaFor(const GameObject& go) {
  float a = 1;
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

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

bool Graphic::HitTest(Vec2 screenPos) const {
  RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPos);
}

}  // namespace engine::ui
