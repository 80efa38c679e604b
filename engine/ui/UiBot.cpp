#include "engine/ui/UiBot.h"

#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

namespace {
constexpr int kBotFinger = 77;

bool Fail(std::string* why, const std::string& text) {
  if (why) *why = text;
  return false;
}
}  // namespace

GameObject* UiBot::FindUiObject(World& world, const std::string& name) {
  // The first in the world's order of objects, as a walk of them would find it.
  GameObject* found = nullptr;
  for (GameObject* o : world.Named(name))
    if (o->ActiveInHierarchy() && !o->IsDestroying() && o->GetComponent<RectTransform>() &&
        (!found || o->WorldIndex() < found->WorldIndex()))
      found = o;
  return found;
}

std::string UiBot::Describe(const GameObject* go) {
  if (!go) return "nothing";
  const Transform* parent = go->transform().Parent();
  return parent ? parent->gameObject().Name() + "/" + go->Name() : go->Name();
}

bool UiBot::TapPoint(const GameObject& go, Vec2* out, std::string* why) {
  auto* rt = go.GetComponent<RectTransform>();
  if (!rt) return Fail(why, go.Name() + " is not an interface object");
  if (!go.ActiveInHierarchy() || go.IsDestroying()) return Fail(why, go.Name() + " is hidden");
  const Vec2 p = rt->LocalToScreen().Apply(rt->LocalRect().Center());
  const Vec2 screen = Canvas::ScreenSize(go.world());
  if (!(p.x >= 0 && p.y >= 0 && p.x < screen.x && p.y < screen.y)) {
    char at[96];
    std::snprintf(at, sizeof at, " is off the screen (its centre at %.0f,%.0f of %.0fx%.0f)", p.x, p.y, screen.x, screen.y);
    return Fail(why, go.Name() + at);
  }
  // One hit test serves both questions: what is on top, and whether the object lies beneath it.
  const std::vector<RaycastResult> hits = EventSystem::Of(go.world()).RaycastAll(p);
  GameObject* top = hits.empty() ? nullptr : hits.front().gameObject;
  if (!top) return Fail(why, go.Name() + " is not hit-testable at its centre (nothing there takes a tap)");
  // The hit must be the object or something inside it.
  bool ours = false;
  for (Transform* t = &top->transform(); t && !ours; t = t->Parent()) ours = &t->gameObject() == &go;
  if (!ours) {
    // Under the object itself, or something that takes the tap before it?
    bool inside = false;
    for (const RaycastResult& r : hits)
      for (Transform* t = &r.gameObject->transform(); t && !inside; t = t->Parent()) inside = &t->gameObject() == &go;
    return Fail(why, go.Name() + (inside ? " is covered by " : " is not hit-testable; on top at its centre is ") +
                         Describe(top));
  }
  if (auto* s = go.GetComponentInChildren<Selectable>(); s && !s->IsInteractable())
    return Fail(why, go.Name() + " is not interactable");
  if (out) *out = p;
  return true;
}

bool UiBot::Press(GameObject& go, std::string* why) {
  Vec2 p;
  if (!TapPoint(go, &p, why)) return false;
  Input::Of(go).InjectTap(p, kBotFinger);
  return true;
}

bool UiBot::Press(World& world, const std::string& objectName, std::string* why) {
  GameObject* go = FindUiObject(world, objectName);
  if (!go) return why && Fail(why, objectName + " is not on screen");  // the bot asks every frame: no text unless wanted
  return Press(*go, why);
}

}  // namespace engine::ui
