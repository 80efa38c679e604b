#pragma once
// A shared `Instance` or static event that belongs to a world. The static member names the slot; the
// caller names the world it belongs to: `GameManager::Instance(world())`, `GameManager::OnMoneyChange(world())`.
// Two worlds alive at once each keep their own. A destroyed component or object reads as null.
#include <cstddef>
#include <type_traits>

#include "engine/core/WorldEvent.h"
#include "engine/core/World.h"

namespace engine {

template <class T>
class WorldInstance {
 public:
  WorldInstance() = default;
  WorldInstance(const WorldInstance&) = delete;
  WorldInstance& operator=(const WorldInstance&) = delete;

  T* operator()(const World& world) const { return static_cast<T*>(world.Shared(key_)); }
  void Set(World& world, T* instance) {
    Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) object = instance;
    world.SetShared(key_, instance, object);
  }
  // A component or object takes the slot of its own world, and gives it back only if it still holds it.
  void Set(T* instance) { Set(WorldOf(*instance), instance); }
  void Release(T* instance) {
    World& world = WorldOf(*instance);
    if ((*this)(world) == instance) Set(world, nullptr);
  }

 private:
  static World& WorldOf(T& t) {
    if constexpr (std::is_base_of_v<GameObject, T>) return t.world();
    else return t.gameObject().world();
  }
  const int key_ = World::NewSharedKey();
};

}  // namespace engine
