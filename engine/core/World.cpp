/*
 * Owns a world's objects, services and systems and runs them frame by frame. Instantiate and
 * CreateObject add objects, Refresh turns their components on or off, and Step calls starts,
 * ticks, systems and routines in a fixed order. Components enter the tick lists only after Start
 * and leave them when disabled. Destroy only marks and queues; the removal happens near the end of
 * Step, before the end-of-frame calls such as scene loads. Pending lists are moved out before they
 * are walked, so whatever a callback queues lands in a fresh list.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"

namespace engine {

World::World() {
  Emplace<Time>();
  Emplace<Screen>();
  Emplace<Random>();
  Emplace<RoutineScheduler>(*this);
}

// Objects go before services, because disabling their components still asks for the
// RoutineScheduler. Each service leaves the list and the lookup cache before it is dropped, so a
// lookup made meanwhile cannot return it.
World::~World() {
  auto roots = Roots();
  for (GameObject* r : roots) DestroyNow(r);
  objects_.clear();
  byName_.clear();
  while (!services_.empty()) {
    Service s = services_.back();
    services_.pop_back();
    ForgetFound();
    s.drop(s.ptr);
  }
}

SystemHandle& SystemHandle::operator=(SystemHandle&& o) noexcept {
  if (this != &o) {
    Reset();
    world_ = o.world_;
    id_ = o.id_;
    o.world_ = nullptr;
    o.id_ = 0;
  }
  return *this;
}

void SystemHandle::Reset() {
  if (world_) world_->RemoveSystem(id_);
  world_ = nullptr;
  id_ = 0;
}

// A cache in front of the list: a slot is overwritten when another key maps to it, and a miss is
// stored too, as null. Hence the ForgetFound after each removal from services_.
void* World::FindService(const void* key) const {
  Found& slot = found_[FoundSlot(key)];
  if (slot.key == key && key) return slot.ptr;
  void* ptr = nullptr;
  for (const Service& s : services_)
    if (s.key == key) {
      ptr = s.ptr;
      break;
    }
  slot = {key, ptr};
  return ptr;
}

void World::DropService(const void* key) {
  for (size_t i = 0; i < services_.size(); ++i)
    if (services_[i].key == key) {
      Service s = services_[i];
      services_.erase(services_.begin() + static_cast<std::ptrdiff_t>(i));
      ForgetFound();
      s.drop(s.ptr);
      return;
    }
}

void World::MissingService(const char* name) {
  Log::Error(std::string("The world has no service ") + name);
  std::abort();
}

int World::NewSharedKey() {
  static int next = 0;
  return next++;
}

void* World::Shared(int key) const {
  if (key < 0 || static_cast<size_t>(key) >= shared_.size()) return nullptr;
  const SharedInstance& s = shared_[static_cast<size_t>(key)];
  // An entry set with an object stops being returned once that object is gone; isObject tells this
  // case from a plain instance, which has no object to watch.
  if (s.isObject && !s.object.Get()) return nullptr;
  return s.instance;
}

void World::SetShared(int key, void* instance, Object* object) {
  if (key < 0) return;
  if (static_cast<size_t>(key) >= shared_.size()) shared_.resize(static_cast<size_t>(key) + 1);
  shared_[static_cast<size_t>(key)] = {instance, object, object != nullptr};
}

namespace detail {
std::shared_ptr<void>& EventSlot(World& world, int key) { return world.EventSlot(key); }
void* SharedSlot(const World& world, int key) { return world.Shared(key); }
void SetSharedSlot(World& world, int key, void* instance, Object* object) { world.SetShared(key, instance, object); }
int NewSharedKey() { return World::NewSharedKey(); }
int NewEventKey() {
  static int next = 0;
  return next++;
}
}  // namespace detail

std::shared_ptr<void>& World::EventSlot(int key) {
  if (static_cast<size_t>(key) >= events_.size()) events_.resize(static_cast<size_t>(key) + 1);
  return events_[static_cast<size_t>(key)];
}

void World::Register(GameObject* go) {
  go->worldIndex_ = objects_.size();
  objects_.emplace_back(go);
  byName_[go->name_].push_back(go);
}

void World::Renamed(GameObject* go, const std::string& from) {
  if (auto it = byName_.find(from); it != byName_.end()) {
    std::erase(it->second, go);
    if (it->second.empty()) byName_.erase(it);
  }
  byName_[go->name_].push_back(go);
}

const std::vector<GameObject*>& World::Named(const std::string& name) const {
  static const std::vector<GameObject*> none;
  auto it = byName_.find(name);
  return it == byName_.end() ? none : it->second;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto* go = new GameObject(*this, std::move(name));
  Register(go);
  if (parent) go->transform().SetParent(parent, false);
  return go;
}

// BeginBuild holds back Awake until the whole tree stands. The position is in world space and is
// set before the builder runs, so the builder can already read it.
GameObject* World::Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
  BeginBuild();
  GameObject* root = CreateObject(t.Name(), parent);
  root->transform().SetPositionAndRotation(position, rotation);
  t.Build(*root);
  EndBuild();
  return root;
}

GameObject* World::Instantiate(const Template& t, Transform* parent) {
  BeginBuild();
  GameObject* root = CreateObject(t.Name(), parent);
  t.Build(*root);
  EndBuild();
  return root;
}

// Only the outermost build releases the components: when a template instantiates another, the
// depth goes from 2 to 1 and nothing wakes until it reaches 0. Components destroyed meanwhile come
// back null and are skipped.
void World::EndBuild() {
  if (buildDepth_ == 0 || --buildDepth_ > 0) return;
  auto pending = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& r : pending)
    if (Component* c = r.Get()) Refresh(c);
}

// Brings a component in line with its enabled flag and its object's active state, calling Awake
// once, then OnEnable or OnDisable on a change. The condition is evaluated anew after Awake, which
// may itself disable or destroy the component.
void World::Refresh(Component* c) {
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(c);
    return;
  }
  GameObject& go = c->gameObject();
  auto should = [&] { return !c->IsDestroying() && c->enabled_ && go.ActiveInHierarchy(); };
  if (should() && !c->awakened_) {
    c->awakened_ = true;
    c->Awake();
  }
  if (should() && !c->on_) {
    c->on_ = true;
    c->OnEnable();
    // OnEnable may have disabled the component again through a nested Refresh; it must not then be
    // queued or ticked.
    if (!c->on_) return;
    if (!c->started_) {
      if (!c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(c);
      }
    } else {
      AddTicks(c);
    }
  } else if (!should() && c->on_) {
    c->on_ = false;
    RemoveTicks(c);
    Get<RoutineScheduler>().StopOwnedBy(c);
    c->OnDisable();
  }
}

// Bits 0, 1 and 2 of ticks_ stand for Update, FixedUpdate and LateUpdate, the numbering RunTicks
// uses. A ticks_ of 5 joins lists 0 and 2.
void World::AddTicks(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (!(c->ticks_ & (1 << k)) || c->tickIndex_[k] >= 0) continue;
    c->tickIndex_[k] = static_cast<int32_t>(ticks_[k].size());
    ticks_[k].push_back(c);
  }
}

// Leaves a null in place of the component, since RunTicks may be walking the list and the other
// indices must hold.
void World::RemoveTicks(Component* c) {
  for (int k = 0; k < 3; ++k) {
    if (c->tickIndex_[k] < 0) continue;
    ticks_[k][static_cast<size_t>(c->tickIndex_[k])] = nullptr;
    c->tickIndex_[k] = -1;
    ticksHoles_[k] = true;
  }
}

void World::RunTicks(int k) {
  auto& list = ticks_[k];
  // Components added during the pass lie beyond n and wait for the next one.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->on_) continue;
    switch (k) {
      case 0: c->Update(); break;
      case 1: c->FixedUpdate(); break;
      default: c->LateUpdate(); break;
    }
  }
  if (!ticksHoles_[k]) return;
  // Closes the gaps in order: [A, null, C] becomes [A, C], and C's index goes from 2 to 1.
  size_t w = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[i]->tickIndex_[k] = static_cast<int32_t>(w);
    list[w++] = list[i];
  }
  list.resize(w);
  ticksHoles_[k] = false;
}

void World::RunStarts() {
  if (pendingStart_.empty()) return;
  auto pending = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : pending) {
    Component* c = r.Get();
    if (!c) continue;
    // Cleared even when the component is off now, so that enabling it later queues it again.
    c->startQueued_ = false;
    if (!c->on_ || c->started_) continue;
    c->started_ = true;
    c->Start();
    if (c->on_) AddTicks(c);
  }
}

void World::Destroy(GameObject* go) {
  if (!go || go->IsDestroying()) return;
  go->destroying_ = true;
  pendingDestroyObjects_.push_back(go);
}

void World::Destroy(Component* c) {
  if (!c || c->IsDestroying()) return;
  c->destroying_ = true;
  pendingDestroyComponents_.push_back(c);
}

void World::DestroyImmediate(GameObject* go) {
  if (go) DestroyNow(go);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  if (go->transform().Parent()) go->transform().SetParent(nullptr, true);
  go->kept_ = true;
}

void World::DestroyNow(GameObject* go) {
  go->destroying_ = true;
  // A copy, because each child erases itself from its parent's list. Children go first, then all
  // of this object's components are disabled before the first OnDestroy.
  auto children = go->transform().Children();
  for (Transform* child : children) DestroyNow(&child->gameObject());
  std::vector<Component*> comps;
  for (auto& c : go->components_) comps.push_back(c.get());
  go->activeInHierarchy_ = false;
  for (Component* c : comps) Refresh(c);
  for (Component* c : comps)
    if (c->awakened_) { c->awakened_ = false; c->OnDestroy(); }
  if (Transform* p = go->transform().Parent()) std::erase(p->children_, &go->transform());
  go->transform().parent_ = nullptr;
  // Swap-remove keeps the removal O(1).
  size_t i = go->worldIndex_;
  if (i < objects_.size() && objects_[i].get() == go) {
    if (auto it = byName_.find(go->name_); it != byName_.end()) {
      std::erase(it->second, go);
      if (it->second.empty()) byName_.erase(it);
    }
    // With five objects, removing index 1 moves the last from 4 to 1. The local pointer keeps the
    // object until the end of the block, so its destructor runs after the list is whole again.
    std::unique_ptr<GameObject> dead = std::move(objects_[i]);
    if (i + 1 != objects_.size()) {
      objects_[i] = std::move(objects_.back());
      objects_[i]->worldIndex_ = i;
    }
    objects_.pop_back();
  }
}

void World::DestroyComponentNow(Component* c) {
  Refresh(c);
  if (c->awakened_) { c->awakened_ = false; c->OnDestroy(); }
  auto& v = c->gameObject().components_;
  auto it = std::find_if(v.begin(), v.end(), [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != v.end()) v.erase(it);
}

void World::ProcessDestroys() {
  // OnDisable and OnDestroy may queue more destroys, hence the rounds; the limit of 16 bounds a
  // chain that keeps adding, and the rest waits for the next frame.
  for (int guard = 0; guard < 16 && (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty());
       ++guard) {
    auto comps = std::move(pendingDestroyComponents_);
    pendingDestroyComponents_.clear();
    for (auto& r : comps)
      if (Component* c = r.Get()) DestroyComponentNow(c);
    auto objs = std::move(pendingDestroyObjects_);
    pendingDestroyObjects_.clear();
    for (auto& r : objs)
      if (GameObject* go = r.Get()) DestroyNow(go);
  }
}

void World::ClearScene() {
  for (GameObject* r : Roots())
    if (!r->kept_) DestroyNow(r);
}

GameObject* World::Find(const std::string& name) const {
  // The first in the objects' order, as a walk of them would find it.
  GameObject* found = nullptr;
  // Swap-removal reorders objects_ but not the name lists, so the lowest worldIndex_ decides, not
  // the first entry.
  for (GameObject* o : Named(name))
    if (o->ActiveInHierarchy() && !o->IsDestroying() && (!found || o->worldIndex_ < found->worldIndex_)) found = o;
  return found;
}

std::vector<GameObject*> World::FindWithTag(const std::string& tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->ActiveInHierarchy() && !o->IsDestroying() && o->Tag() == tag) out.push_back(o.get());
  return out;
}

std::vector<GameObject*> World::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (!o->transform().Parent()) out.push_back(o.get());
  return out;
}

SystemHandle World::AddSystem(FramePhase phase, SystemFn fn, int order) {
  auto& v = systems_[static_cast<int>(phase)];
  int id = nextSystemId_++;
  v.push_back({id, order, std::move(fn)});
  // Lower orders run first; the stable sort keeps systems of equal order as they were added.
  std::stable_sort(v.begin(), v.end(), [](const System& a, const System& b) { return a.order < b.order; });
  return SystemHandle(this, id);
}

void World::RemoveSystem(int id) {
  for (auto& v : systems_) std::erase_if(v, [id](const System& s) { return s.id == id; });
}

void World::RunSystems(FramePhase phase) {
  auto& v = systems_[static_cast<int>(phase)];
  for (size_t i = 0; i < v.size(); ++i) v[i].fn();
}

void World::ForEachAwake(const std::function<void(Component&)>& fn) {
  std::vector<Ref<Component>> all;
  for (auto& o : objects_)
    for (auto& c : o->components_)
      if (c->awakened_) all.emplace_back(c.get());
  for (auto& r : all)
    if (Component* c = r.Get()) fn(*c);
}

void World::SendApplicationPause(bool paused) {
  ForEachAwake([paused](Component& c) { c.OnApplicationPause(paused); });
}

void World::SendApplicationQuit() {
  ForEachAwake([](Component& c) { c.OnApplicationQuit(); });
}

void World::Step(float unscaledDt) {
  Time& time = Get<Time>();
  time.BeginFrame(unscaledDt);
  time.SetInFrame(true);
  RunSystems(FramePhase::Input);
  RunStarts();
  fixedAccumulator_ += time.DeltaTime();
  const double fixed = time.FixedDeltaTime();
  // Unspent time carries over: at a step of 0.02, a frame of 0.05 runs two steps and leaves 0.01,
  // and a second such frame runs three. The small margin keeps rounding from delaying a step that
  // is due.
  while (fixedAccumulator_ + 1e-7 >= fixed) {
    fixedAccumulator_ -= fixed;
    time.SetInFixedStep(true);
    time.AdvanceFixed();
    RunTicks(1);
    RunSystems(FramePhase::FixedStep);
    Get<RoutineScheduler>().Run(RoutinePhase::Fixed);
    time.SetInFixedStep(false);
  }
  // Components enabled during the fixed steps get Start before their first Update.
  RunStarts();
  RunTicks(0);
  Get<RoutineScheduler>().Run(RoutinePhase::Frame);
  RunSystems(FramePhase::Tweens);
  RunSystems(FramePhase::Animators);
  RunTicks(2);
  RunSystems(FramePhase::Render);
  Get<RoutineScheduler>().Run(RoutinePhase::EndOfFrame);
  RunSystems(FramePhase::EndOfFrame);
  ProcessDestroys();
  if (!endOfFrame_.empty()) {
    // Calls queued from within one of these calls wait for the next frame.
    auto calls = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto& f : calls) f();
  }
  time.EndFrame();
  time.SetInFrame(false);
  ++framesRun_;
}

}  // namespace engine
