/*
 * Finds an interface object by name, checks that its centre is really reachable, and queues a tap
 * there. The check asks the event system what lies on top at that point, so a covered object is
 * refused before any input is injected.
 */
#include "engine/ui/UiBot.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {
constexpr int kBotFinger = 77;
}

GameObject* UiBot::FindUiObject(const std::string& name) {
  World* w = World::CurrentOrNull();
  if (!w) return nullptr;
  for (auto& o : w->Objects())
    if (o->Name() == name && o->ActiveInHierarchy() && !o->IsDestroying() && o->GetComponent<RectTransform>()) return o.get();
  return nullptr;
}

bool UiBot::TapPoint(const GameObject& go, Vec2* out) {
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt || !go.ActiveInHierarchy()) return false;
  Vec2 p = rt->LocalToScreen().Apply(rt->LocalRect().Center());
  GameObject* top = EventSystem::Current().RaycastTop(p);
  // The hit must be the object or something inside it.
  bool ours = false;
  // Walks up from the hit object: a hit on a button's label reaches the button through its parents
  // and counts. A null hit leaves the result false.
  for (Transform* t = top ? &top->transform() : nullptr; t && !ours; t = t->Parent()) ours = &t->gameObject() == &go;
  if (!ours) return false;
  if (out) *out = p;
  return true;
}

bool UiBot::Press(GameObject& go) {
  Vec2 p;
  if (!TapPoint(go, &p)) return false;
  Input::InjectTap(p, kBotFinger);
  return true;
}

bool UiBot::Press(const std::string& objectName) {
  GameObject* go = FindUiObject(objectName);
  return go && Press(*go);
}

}  // namespace engine::ui
