#pragma once
// The world holds every live game object and runs the frame in one fixed order:
//  1 input   2 Start   3 fixed steps (FixedUpdate, physics, triggers, fixed-step routines)
//  4 Start of objects made in the fixed steps, Update  5 routines (frames, seconds, conditions)  6 tweens
//  7 animators  8 LateUpdate  9 rendering  10 end-of-frame routines  11 deferred destruction, then a pending
//  scene activation.
// It also owns its services (physics, navigation, tweens, ...): one per type, made with Emplace<T>, destroyed
// after every object, in reverse order of creation.
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/SystemHandle.h"
#include "engine/core/Template.h"

namespace engine {

class SceneManager;

namespace detail {
template <class T> inline constexpr char kServiceKey = 0;
}

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  GameObject* CreateObject(std::string name, Transform* parent = nullptr);
  // Builds a template's tree at a position and rotation, under a parent (world values).
  GameObject* Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent = nullptr);
  GameObject* Instantiate(const Template& t, Transform* parent = nullptr);

  // Takes effect at the end of the frame; OnDisable and OnDestroy run then.
  void Destroy(GameObject* go);
  void Destroy(Component* c);
  void DestroyImmediate(GameObject* go);
  void DontDestroyOnLoad(GameObject* go);

  GameObject* Find(const std::string& name) const;  // active objects only
  // Every object of that name, active or not, in no particular order: a name is found without walking
  // every object of the world.
  const std::vector<GameObject*>& Named(const std::string& name) const;
  std::vector<GameObject*> FindWithTag(const std::string& tag) const;
  template <class T> T* FindObjectOfType() const;
  template <class T> std::vector<T*> FindObjectsOfType() const;
  const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
  std::vector<GameObject*> Roots() const;

  // Engine modules hook into the frame here; the system runs while the handle lives.
  using SystemFn = std::function<void()>;
  SystemHandle AddSystem(FramePhase phase, SystemFn fn, int order = 0);

  // Services: one per type. Emplace replaces an existing one of the same type.
  template <class T, class... Args> T& Emplace(Args&&... args);
  template <class T> T* Find() const;
  template <class T> T& Get() const;
  template <class T> void Remove();

  // Shared instances (a component's `Instance`, see WorldInstance.h), one per key; an object or
  // component that was destroyed reads as null.
  static int NewSharedKey();
  void* Shared(int key) const;
  void SetShared(int key, void* instance, Object* object);
  // Each world's copies of the static events (see WorldEvent.h), made on first use.
  std::shared_ptr<void>& EventSlot(int key);

  // One frame of `unscaledDt` real seconds.
  void Step(float unscaledDt);
  int64_t FramesRun() const { return framesRun_; }

  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  bool QuitRequested() const { return quitRequested_; }
  void RequestQuit() { quitRequested_ = true; }

  // Destroys every object not kept across loads, at once (scene changes).
  void ClearScene();
  // Runs `fn` at the end of the current frame, after deferred destruction.
  void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

  // Construction batch: Awake and OnEnable are held until the whole tree is built.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();
  bool Building() const { return buildDepth_ > 0; }

 private:
  friend class GameObject;
  friend class Component;
  void Register(GameObject* go);
  void Renamed(GameObject* go, const std::string& from);
  void Refresh(Component* c);
  void RefreshTree(GameObject& go);
  void AddTicks(Component* c);
  void RemoveTicks(Component* c);
  void RunTicks(int list);
  void RunStarts();
  void ProcessDestroys();
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  void RunSystems(FramePhase phase);
  void ForEachAwake(const std::function<void(Component&)>& fn);
  friend class SystemHandle;
  void RemoveSystem(int id);
  struct Service { const void* key; void* ptr; void (*drop)(void*); };
  void* FindService(const void* key) const;
  void DropService(const void* key);
  void AddService(Service s) {
    services_.push_back(s);
    ForgetFound();
  }
  // The services asked for on every frame (input, screen, time) are found again without a search: a few
  // slots keyed by the service's key remember the last answer, misses included, until the list changes.
  struct Found { const void* key = nullptr; void* ptr = nullptr; };
  static constexpr size_t kFoundSlots = 16;
  static size_t FoundSlot(const void* key) { return (reinterpret_cast<uintptr_t>(key) >> 3) % kFoundSlots; }
  void ForgetFound() const {
    for (Found& f : found_) f = {};
  }
  [[noreturn]] static void MissingService(const char* name);

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::string, std::vector<GameObject*>> byName_;
  std::vector<Component*> ticks_[3];
  bool ticksHoles_[3] = {false, false, false};
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<GameObject>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  std::vector<Ref<Component>> pendingAwake_;
  std::vector<std::function<void()>> endOfFrame_;
  struct System { int id; int order; SystemFn fn; };
  std::vector<System> systems_[static_cast<int>(FramePhase::Count)];
  int nextSystemId_ = 1;
  int buildDepth_ = 0;
  double fixedAccumulator_ = 0;
  int64_t framesRun_ = 0;
  bool quitRequested_ = false;
  std::vector<Service> services_;
  mutable Found found_[kFoundSlots];
  struct SharedInstance { void* instance = nullptr; Ref<Object> object; bool isObject = false; };
  std::vector<SharedInstance> shared_;
  std::vector<std::shared_ptr<void>> events_;
};

template <class T, class... Args> T& World::Emplace(Args&&... args) {
  DropService(&detail::kServiceKey<T>);
  T* t = new T(std::forward<Args>(args)...);
  AddService({&detail::kServiceKey<T>, t, [](void* p) { delete static_cast<T*>(p); }});
  return *t;
}
template <class T> T* World::Find() const { return static_cast<T*>(FindService(&detail::kServiceKey<T>)); }
template <class T> T& World::Get() const {
  if (T* t = Find<T>()) return *t;
  MissingService(typeid(T).name());
}
template <class T> void World::Remove() { DropService(&detail::kServiceKey<T>); }


template <class T> T* World::FindObjectOfType() const {
  for (auto& o : objects_)
    if (o->ActiveInHierarchy() && !o->IsDestroying())
      if (auto* c = o->GetComponent<T>(); c && c->Enabled()) return c;
  return nullptr;
}

template <class T> std::vector<T*> World::FindObjectsOfType() const {
  std::vector<T*> out;
  for (auto& o : objects_)
    if (o->ActiveInHierarchy() && !o->IsDestroying())
      for (T* c : o->GetComponents<T>())
        if (c->Enabled()) out.push_back(c);
  return out;
}

}  // namespace engine
