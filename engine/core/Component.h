#pragma once
// Components are the game's behaviour, attached to game objects.
//
// Lifecycle, in order:
//   Awake      once, when the component is added to an active object (or when its object first becomes
//              active); inside an Instantiate, after the whole tree is built
//   OnEnable   each time it becomes enabled and its object active in the hierarchy
//   Start      once, at the start of the first frame after it was first enabled, before its first Update
//   FixedUpdate / Update / LateUpdate   every fixed step / frame while enabled (only when overridden)
//   OnDisable  when disabled, deactivated or about to be destroyed; its routines end here
//   OnDestroy  at the end of the frame in which Destroy was called (only if Awake ran)
// OnApplicationPause(true/false) and OnApplicationQuit reach every awake component.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/ComponentKind.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  World& world() const;  // the world its object lives in
  Transform& transform() const;
  const std::string& name() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const { return on_; }
  // The ComponentKind bits of this component's class and its bases.
  virtual uint32_t Kinds() const { return 0; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle h);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}

  // kTriggerStay is no tick: it marks components that want a call for every step a trigger contact lasts.
  enum Tick : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kTriggerStay = 8 };

  // Which per-frame callbacks T overrides, found at compile time so only those are dispatched.
  template <class T>
  static constexpr uint8_t TicksOf() {
    uint8_t m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>) m |= kTriggerStay;
    return m;
  }
  bool WantsTriggerStay() const { return ticks_ & kTriggerStay; }

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  uint8_t ticks_ = 0;
  bool enabled_ = true;
  bool on_ = false;  // OnEnable called, OnDisable not yet
  bool awakened_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  int32_t tickIndex_[3] = {-1, -1, -1};
  uint32_t routineCount_ = 0;
  friend class RoutineScheduler;
};

// T* when `c` is a T, else null: by its kind bit where T has one, else by dynamic_cast.
template <class T>
T* As(Component* c) {
  if constexpr (ComponentKind<T>::bit != 0)
    return c && (c->Kinds() & ComponentKind<T>::bit) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

// A component with the usual name; kept for readers who know the term.
using Behaviour = Component;

}  // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
}  // namespace engine
