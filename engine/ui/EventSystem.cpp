/*
 * Turns each frame's touches into pointer events for interface objects. Process keeps one Pointer
 * per finger id between frames and takes it through Press, Move and Release, which raycast at the
 * finger and send events to the nearest handler at or above the hit object. Press fixes the press,
 * click and drag targets for the whole gesture, while hover is worked out again as the finger
 * moves. Targets are kept as Refs and resolved at each send, because a handler may change the
 * scene between two events.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiTraverse.h"

namespace engine::ui {

EventSystem& EventSystem::Of(World& world) {
  if (auto* es = world.Find<EventSystem>()) return *es;
  return world.Emplace<EventSystem>(world);
}


std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 p) const {
  std::vector<RaycastResult> hits;
  ForEachGraphic(*world_, [&](const GraphicVisit& v) {
    if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
    if (!ClipContains(v.clip, p)) return;
    // The rect is in the graphic's own space, so the screen point is brought there before the
    // test.
    Vec2 local = v.toScreen.Inverse().Apply(p);
    if (!v.local.Contains(local)) return;
    if (!v.graphic->HitTest(p)) return;
    hits.push_back({v.graphic, &v.graphic->gameObject(), 0});
  });
  std::reverse(hits.begin(), hits.end());  // last drawn is on top
  // Depth can only be numbered after the reversal: of three hits, the last drawn gets 0 and the
  // first drawn gets 2.
  for (size_t i = 0; i < hits.size(); ++i) hits[i].depth = static_cast<int>(i);
  return hits;
}

GameObject* EventSystem::RaycastTop(Vec2 p) const {
  auto hits = RaycastAll(p);
  return hits.empty() ? nullptr : hits.front().gameObject;
}

bool EventSystem::IsPointerOverGameObject() const {
  const auto& touches = Input::Of(*world_).Touches();
  // The mouse position counts only while nothing touches the screen.
  if (touches.empty()) return IsOverInterface(Input::Of(*world_).MousePosition());
  for (const Touch& t : touches)
    if (IsOverInterface(t.position)) return true;
  return false;
}

bool EventSystem::IsPointerOverGameObject(int fingerId) const {
  for (const Touch& t : Input::Of(*world_).Touches())
    if (t.fingerId == fingerId) return IsOverInterface(t.position);
  return fingerId == kMouseFingerId && Input::Of(*world_).Touches().empty() && IsOverInterface(Input::Of(*world_).MousePosition());
}

namespace {
// Looks for the handler again from the target upwards, so if the target's own handler has been
// disabled since, an enabled one on an ancestor gets the event.
template <class H, class F>
void Send(const Ref<GameObject>& target, F&& f) {
  if (GameObject* go = target.Get())
    if (H* h = EventSystem::FindHandler<H>(go)) f(*h);
}
// Gives the object that holds the handler, not the one hit, so sliding between two children of one
// button is no change of target.
template <class H>
Ref<GameObject> OwnerOf(GameObject* hit) {
  GameObject* owner = nullptr;
  if (EventSystem::FindHandler<H>(hit, &owner)) return Ref<GameObject>(owner);
  return {};
}
void SetHover(PointerEventData& d, GameObject* hit) {
  Ref<GameObject> now = OwnerOf<IPointerEnterHandler>(hit);
  if (now.Get() == d.pointerEnter.Get()) return;
  // Exit goes out before pointerEnter is replaced, so the handler still sees the old object in the
  // event data.
  Send<IPointerExitHandler>(d.pointerEnter, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
  d.pointerEnter = now;
  Send<IPointerEnterHandler>(d.pointerEnter, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
}
}  // namespace

void EventSystem::Press(Pointer& p) {
  PointerEventData& d = p.data;
  GameObject* hit = RaycastTop(d.position);
  d.pressPosition = d.position;
  d.dragging = false;
  SetHover(d, hit);
  d.pointerPress = OwnerOf<IPointerDownHandler>(hit);
  Ref<GameObject> click = OwnerOf<IPointerClickHandler>(hit);
  // An object that handles clicks but not presses still counts as pressed.
  if (!d.pointerPress.Get()) d.pointerPress = click;
  d.pointerDrag = OwnerOf<IDragHandler>(hit);
  d.clickCount = 0;
  p.potentialDrag = d.pointerDrag.Get() != nullptr;
  p.clickTarget = click;
  Send<IPointerDownHandler>(d.pointerPress, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
}

void EventSystem::Move(Pointer& p) {
  PointerEventData& d = p.data;
  SetHover(d, RaycastTop(d.position));
  GameObject* dragGo = d.pointerDrag.Get();
  if (!dragGo) return;
  if (!d.dragging) {
    IDragHandler* h = FindHandler<IDragHandler>(dragGo);
    bool threshold = h ? h->UseDragThreshold() : true;
    // With a threshold of 10, a finger 6 across and 8 down from the press is exactly 10 away and
    // starts the drag; at 9 it still waits.
    if (threshold && Vec2::Distance(d.position, d.pressPosition) < dragThreshold) return;
    d.dragging = true;
    // When one object takes both press and drag, the press and its click target survive the drag.
    if (d.pointerPress.Get() != dragGo) {
      // Dragging something else (a list under a button): the press is over, no click.
      Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& u) { u.OnPointerUp(d); });
      d.pointerPress = {};
      p.clickTarget = {};
    }
    Send<IBeginDragHandler>(d.pointerDrag, [&](IBeginDragHandler& b) { b.OnBeginDrag(d); });
  }
  Send<IDragHandler>(d.pointerDrag, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(Pointer& p, bool cancelled) {
  PointerEventData& d = p.data;
  GameObject* hit = cancelled ? nullptr : RaycastTop(d.position);
  Send<IPointerUpHandler>(d.pointerPress, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the finger to lift over the same click owner it went down on.
  if (!cancelled && p.clickTarget.Get() && OwnerOf<IPointerClickHandler>(hit).Get() == p.clickTarget.Get()) {
    d.clickCount = 1;
    Send<IPointerClickHandler>(p.clickTarget, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    if (!cancelled) Send<IDropHandler>(OwnerOf<IDropHandler>(hit), [&](IDropHandler& h) { h.OnDrop(d); });
    // Sent on cancel too, so that a begun drag is closed; only the drop is left out.
    Send<IEndDragHandler>(d.pointerDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  SetHover(d, nullptr);
  d.pointerPress = {};
  d.pointerDrag = {};
  d.dragging = false;
}

void EventSystem::Process() {
  if (!enabled) return;
  std::set<int> seen;
  for (const Touch& t : Input::Of(*world_).Touches()) {
    seen.insert(t.fingerId);
    auto it = pointers_.find(t.fingerId);
    if (t.phase == TouchPhase::Began || it == pointers_.end()) {
      if (t.phase != TouchPhase::Began) continue;  // a finger we never saw go down
      Pointer& p = pointers_[t.fingerId];
      p = Pointer{};
      p.data.pointerId = t.fingerId;
      p.data.position = t.position;
      Press(p);
      continue;
    }
    Pointer& p = it->second;
    p.data.delta = t.position - p.data.position;
    p.data.position = t.position;
    if (t.phase == TouchPhase::Moved) Move(p);
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      Release(p, t.phase == TouchPhase::Canceled);
      // p refers into this entry, so it is erased only after Release is done with it.
      pointers_.erase(it);
    }
  }
  // A finger that vanished without an end phase is released as cancelled, so its target still gets
  // the up and exit events.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (!seen.count(it->first)) { Release(it->second, true); it = pointers_.erase(it); }
    else ++it;
  }
}

// Sends no up, exit or end-drag events.
void EventSystem::Reset() { pointers_.clear(); }

namespace {
struct UiEvents {
  SystemHandle system;
};
}  // namespace

void UiSystem::Attach(World& world) {
  InputSystem::Attach(world);
  // UiEvents doubles as the mark that the world is attached: a second call stops here and neither
  // drops pointers in flight nor adds Process twice.
  if (world.Find<UiEvents>()) return;
  EventSystem::Of(world).Reset();
  world.Emplace<UiEvents>().system =
      world.AddSystem(FramePhase::Input, [&world] { EventSystem::Of(world).Process(); }, 50);
}

}  // namespace engine::ui
