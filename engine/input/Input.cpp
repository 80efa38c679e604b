/*
 * Collects raw pointer and key events and folds them once a frame into a state that stays still
 * while the game polls it. The inject calls only append to a queue or to a script of coming
 * frames. NewFrame then ages last frame's touches, applies the queue plus one script entry, and
 * puts back what must wait. The getters read the result, so an injected event shows only after the
 * next NewFrame. The first finger down also plays as mouse button 0.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <set>

#include "engine/core/World.h"

namespace engine {
namespace {

// For a key only `id` and `down` count; for a pointer `id`, `phase` and `pos`.
struct Pending {
  bool key = false;
  int id = 0;  // finger or key
  TouchPhase phase = TouchPhase::Began;
  bool down = false;
  Vec2 pos;
};

}  // namespace

struct Input::State {
  std::vector<Touch> touches;
  std::vector<Pending> queue;                 // raw events since the last frame
  std::deque<std::vector<Pending>> script;    // one entry per coming frame
  std::set<int> keys, keysDown, keysUp;
  Vec2 mouse;
  int primary = 0;  // finger playing as mouse button 0; 0 = none (ids may be negative, so tracked apart)
  bool hasPrimary = false;
  bool primaryDown = false, primaryUp = false;
};

namespace {

// The pointer points into the vector, so it must not be used after a touch is added or erased.
template <class V>
auto Find(V& touches, int fingerId) -> decltype(touches.data()) {
  for (auto& t : touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

}  // namespace

Input::Input() : s_(std::make_unique<State>()) {}
// Defined here because deleting State needs its full definition, which the header lacks.
Input::~Input() = default;

Input& Input::Of(World& world) {
  // Looks first, because Emplace would replace an existing Input and lose its state.
  if (Input* in = world.Find<Input>()) return *in;
  return world.Emplace<Input>();
}
Input& Input::Of(const Component& component) { return Of(component.world()); }
Input& Input::Of(const GameObject& object) { return Of(object.world()); }

int Input::TouchCount() const { return static_cast<int>(s_->touches.size()); }
Touch Input::GetTouch(int index) const {
  auto& t = s_->touches;
  // An out-of-range index gives a default Touch, which reads as finger 0 in phase Began, so
  // callers should check TouchCount first.
  if (index < 0 || index >= static_cast<int>(t.size())) return Touch{};
  return t[static_cast<size_t>(index)];
}
const std::vector<Touch>& Input::Touches() const { return s_->touches; }

bool Input::GetMouseButton(int button) const {
  if (button != 0 || !s_->hasPrimary) return false;
  const Touch* t = Find(s_->touches, s_->primary);
  // In the release frame the touch is still listed as Ended, so this is already false while
  // GetMouseButtonUp is true.
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}
bool Input::GetMouseButtonDown(int button) const { return button == 0 && s_->primaryDown; }
bool Input::GetMouseButtonUp(int button) const { return button == 0 && s_->primaryUp; }
Vec2 Input::MousePosition() const { return s_->mouse; }

bool Input::GetKey(int key) const { return s_->keys.count(key) > 0; }
bool Input::GetKeyDown(int key) const { return s_->keysDown.count(key) > 0; }
bool Input::GetKeyUp(int key) const { return s_->keysUp.count(key) > 0; }
bool Input::AnyKeyDown() const { return !s_->keysDown.empty() || s_->primaryDown; }

void Input::InjectPointer(int fingerId, TouchPhase phase, Vec2 screenPos) {
  s_->queue.push_back({false, fingerId, phase, false, screenPos});
}
void Input::InjectKey(int key, bool down) { s_->queue.push_back({true, key, TouchPhase::Began, down, {}}); }

std::vector<InputEvent> Input::QueuedEvents() const {
  std::vector<InputEvent> out;
  for (const Pending& p : s_->queue) out.push_back({p.key, p.id, p.phase, p.down, p.pos});
  return out;
}

void Input::InjectTap(Vec2 screenPos, int fingerId) {
  auto& sc = s_->script;
  sc.push_back({{false, fingerId, TouchPhase::Began, false, screenPos}});
  sc.push_back({{false, fingerId, TouchPhase::Ended, false, screenPos}});
}

void Input::InjectDrag(Vec2 from, Vec2 to, int frames, int fingerId) {
  // Zero or negative `frames` still gives one move, straight to `to`.
  frames = std::max(frames, 1);
  auto& sc = s_->script;
  sc.push_back({{false, fingerId, TouchPhase::Began, false, from}});
  for (int i = 1; i <= frames; ++i) {
    // With 4 frames from x = 0 to x = 100, the moves land on 25, 50, 75 and 100; with press and
    // lift the drag takes 6 frames.
    float t = static_cast<float>(i) / static_cast<float>(frames);
    sc.push_back({{false, fingerId, TouchPhase::Moved, false, from + (to - from) * t}});
  }
  sc.push_back({{false, fingerId, TouchPhase::Ended, false, to}});
}

bool Input::ScriptPending() const { return !s_->script.empty(); }

void Input::NewFrame() {
  State& s = *s_;
  // Touches that ended last frame leave; the rest rest until an event moves them.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
  s.keysDown.clear();
  s.keysUp.clear();
  s.primaryDown = s.primaryUp = false;
  // Must follow the erase above: the primary finger is kept through its release frame and freed
  // one frame later. Fingers still down do not inherit the role; the next new press takes it.
  if (s.hasPrimary && !Find(s.touches, s.primary)) s.hasPrimary = false;

  std::vector<Pending> events = std::move(s.queue);
  s.queue.clear();
  if (!s.script.empty()) {
    events.insert(events.end(), s.script.front().begin(), s.script.front().end());
    s.script.pop_front();
  }

  std::vector<Pending> deferred;  // a press and its release in one frame: the release waits a frame
  std::set<int> beganNow, keyDownNow;
  bool deferRest = false;
  for (const Pending& e : events) {
    // Everything later waits too, keys included, so the order of events is kept.
    if (deferRest) { deferred.push_back(e); continue; }
    if (e.key) {
      if (e.down) {
        // Repeated down events of a held key are ignored, so keysDown reports a press once.
        if (!s.keys.count(e.id)) { s.keys.insert(e.id); s.keysDown.insert(e.id); keyDownNow.insert(e.id); }
      } else if (keyDownNow.count(e.id)) {
        deferred.push_back(e);
      } else if (s.keys.erase(e.id)) {
        s.keysUp.insert(e.id);
      }
      continue;
    }
    Touch* t = Find(s.touches, e.id);
    switch (e.phase) {
      case TouchPhase::Began:
        if (t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled)) {
          deferRest = true;  // lifted and pressed again within a frame: the new press starts next frame
          deferred.push_back(e);
          break;
        }
        if (t) {  // a lost release: treat the press as a move
          t->deltaPosition = t->deltaPosition + (e.pos - t->position);
          t->position = e.pos;
          // A touch that began this frame stays Began, so pollers do not miss the press.
          if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
          break;
        }
        s.touches.push_back(Touch{e.id, e.pos, {}, TouchPhase::Began, 1});
        beganNow.insert(e.id);
        if (!s.hasPrimary) { s.hasPrimary = true; s.primary = e.id; s.primaryDown = true; }
        if (s.hasPrimary && s.primary == e.id) s.mouse = e.pos;
        break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        if (!t) {
          if (e.id == kMouseFingerId) s.mouse = e.pos;  // hover
          break;
        }
        if (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) break;
        if (e.pos != t->position) {
          // Deltas add up over the frame: moves from 10 to 13 and then to 18 give 8.
          t->deltaPosition = t->deltaPosition + (e.pos - t->position);
          t->position = e.pos;
          if (t->phase == TouchPhase::Stationary) t->phase = TouchPhase::Moved;
        }
        if (s.hasPrimary && s.primary == e.id) s.mouse = e.pos;
        break;
      case TouchPhase::Ended:
      case TouchPhase::Canceled:
        if (!t) break;
        // With press and release queued together, frame N shows Began, N+1 shows Ended, and in N+2
        // the touch is gone.
        if (beganNow.count(e.id)) { deferred.push_back(e); break; }
        t->deltaPosition = t->deltaPosition + (e.pos - t->position);
        t->position = e.pos;
        t->phase = e.phase;
        if (s.hasPrimary && s.primary == e.id) { s.primaryUp = true; s.mouse = e.pos; }
        break;
    }
  }
  // Deferred events go before anything that arrives before the next frame.
  s.queue.insert(s.queue.begin(), deferred.begin(), deferred.end());
}

// Drops the script and any deferred releases as well; held keys and touches vanish without an up
// or Ended being reported.
void Input::Reset() { *s_ = State{}; }

namespace {
// Its presence in the world marks the hook as made, and its handle keeps the system running.
struct InputFrames {
  SystemHandle system;
};
}  // namespace

void InputSystem::Attach(World& world) {
  if (world.Find<InputFrames>()) return;
  // Input is made before InputFrames, so with services destroyed in reverse order the hook goes
  // before the Input that its lambda points to.
  Input* in = &Input::Of(world);
  world.Emplace<InputFrames>().system = world.AddSystem(FramePhase::Input, [in] { in->NewFrame(); }, -100);
}

}  // namespace engine
