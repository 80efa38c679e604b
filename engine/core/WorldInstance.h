#pragma once
// A shared `Instance` that belongs to a world: `Instance = this` sets it in the component's (or object's)
// own world, and reading it gives the current world's (the one being stepped, or the newest), so two
// worlds alive at once each keep their own. A destroyed component or object reads as null. It reads like
// the pointer it stands for.
#include <cstddef>
#include <type_traits>

#include "engine/core/World.h"

namespace engine {

template <class T>
class WorldInstance {
 public:
  WorldInstance() = default;
  WorldInstance(const WorldInstance&) = delete;
  WorldInstance& operator=(const WorldInstance&) = delete;

  T* Get() const {
    World* w = World::CurrentOrNull();
    return w ? In(*w) : nullptr;
  }
  T* In(const World& world) const { return static_cast<T*>(world.Shared(Key())); }
  void Set(World& world, T* instance) {
    Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) object = instance;
    world.SetShared(Key(), instance, object);
  }

  operator T*() const { return Get(); }  // NOLINT: reads as the pointer
  T* operator->() const { return Get(); }

  // A component or game object goes in its own world; anything else, and null, in the current one.
  WorldInstance& operator=(T* instance) {
    if constexpr (std::is_base_of_v<Component, T>) {
      if (instance) {
        Set(instance->gameObject().world(), instance);
        return *this;
      }
    } else if constexpr (std::is_base_of_v<GameObject, T>) {
      if (instance) {
        Set(instance->world(), instance);
        return *this;
      }
    }
    if (World* w = World::CurrentOrNull()) Set(*w, instance);
    return *this;
  }
  WorldInstance& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

 private:
  static int Key() {
    static const int key = World::NewSharedKey();
    return key;
  }
};

}  // namespace engine
