#pragma once
// A shared `Instance` or static event that belongs to a world. The static member names the slot; the
// caller names the world it belongs to: `GameManager::Instance(world())`, `GameManager::OnMoneyChange(world())`.
// Two worlds alive at once each keep their own. A destroyed component or object reads as null.
#include <cstddef>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/WorldEvent.h"

namespace engine {

namespace detail {
void* SharedSlot(const World& world, int key);
void SetSharedSlot(World& world, int key, void* instance, Object* object);
int NewSharedKey();
}  // namespace detail

template <class T>
class WorldInstance {
 public:
  WorldInstance() = default;
  WorldInstance(const WorldInstance&) = delete;
  WorldInstance& operator=(const WorldInstance&) = delete;

  T* operator()(const World& world) const { return static_cast<T*>(detail::SharedSlot(world, key_)); }
  void Set(World& world, T* instance) {
    Object* object = nullptr;
    if constexpr (std::is_base_of_v<Object, T>) object = instance;
    detail::SetSharedSlot(world, key_, instance, object);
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
  const int key_ = detail::NewSharedKey();
};

}  // namespace engine
