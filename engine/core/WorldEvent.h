#pragma once
// A static event that belongs to a world: the static member names it, the caller names its world,
// `GameManager::OnMoneyChange(world()).Raise(v)`. Each world gets its own copy on first use.
#include <memory>

#include "engine/core/Event.h"

namespace engine {

class World;
namespace detail {
std::shared_ptr<void>& EventSlot(World& world, int key);
int NewEventKey();
}  // namespace detail

template <class... Args>
class WorldEvent {
 public:
  using Type = Event<Args...>;
  WorldEvent() = default;
  // Each world's copy starts with an empty handler, so HasListeners() is true from the start.
  explicit WorldEvent(typename Type::WithNoOp) : noOp_(true) {}
  WorldEvent(const WorldEvent&) = delete;
  WorldEvent& operator=(const WorldEvent&) = delete;

  Type& operator()(World& world) const {
    std::shared_ptr<void>& slot = detail::EventSlot(world, key_);
    if (!slot) slot = noOp_ ? std::make_shared<Type>(typename Type::WithNoOp{}) : std::make_shared<Type>();
    return *static_cast<Type*>(slot.get());
  }

 private:
  const int key_ = detail::NewEventKey();
  bool noOp_ = false;
};

}  // namespace engine
