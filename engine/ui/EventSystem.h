#pragma once
// Finds what is under a pointer and sends it pointer events. Canvases are searched from the highest
// sort order down, and inside a canvas from the last drawn object back, so the topmost graphic wins.
// A graphic is hit when it is a raycast target, active, inside its rect, inside every mask above it (and
// outside inverted ones), and no canvas group above it has blocksRaycasts off. A group with
// interactable off still catches the pointer, but its buttons do not respond.
#include <map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct RaycastResult {
  Graphic* graphic = nullptr;
  GameObject* gameObject = nullptr;
  int depth = 0;  // 0 = topmost
};

// Each world has its own (made on first use), so pointers in flight never cross to another world.
class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(&world) {}
  static EventSystem& Of(World& world);

  // Everything under a screen point, topmost first.
  std::vector<RaycastResult> RaycastAll(Vec2 screenPos) const;
  GameObject* RaycastTop(Vec2 screenPos) const;
  // Whether the mouse or any touching finger is over an interface object.
  bool IsPointerOverGameObject() const;
  bool IsPointerOverGameObject(int fingerId) const;
  bool IsOverInterface(Vec2 screenPos) const { return RaycastTop(screenPos) != nullptr; }

  // Reads this frame's touches and sends the events. Run by UiSystem after input is polled.
  void Process();
  // Drops every pointer in flight (scene changes).
  void Reset();

  float dragThreshold = 10;  // pixels
  bool enabled = true;

  // The first object from `go` up whose components implement H (enabled ones only).
  template <class H> static H* FindHandler(GameObject* go, GameObject** owner = nullptr);

 private:
  struct Pointer {
    PointerEventData data;
    bool potentialDrag = false;
    Ref<GameObject> clickTarget;
  };
  void Press(Pointer& p);
  void Move(Pointer& p);
  void Release(Pointer& p, bool cancelled);
  World* world_;
  std::map<int, Pointer> pointers_;
};

// Hooks the event system into the input phase (after Input) once per world; the renderer is attached
// separately by UiRenderer::Attach when there is a GL context.
class UiSystem {
 public:
  static void Attach(World& world);
};

}  // namespace engine::ui

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {
template <class H> H* EventSystem::FindHandler(GameObject* go, GameObject** owner) {
  for (Transform* t = go ? &go->transform() : nullptr; t; t = t->Parent()) {
    GameObject& o = t->gameObject();
    if (!o.ActiveInHierarchy()) continue;
    for (auto& c : o.Components())
      if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled() && !c->IsDestroying()) {
        if (owner) *owner = &o;
        return h;
      }
  }
  return nullptr;
}
}  // namespace engine::ui
