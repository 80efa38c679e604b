/*
 * Runs a callback once after a delay. Delayed takes the action by value, so the waiting routine
 * keeps it alive.
 */
#include "game/core/ActionHelper.h"

#include "engine/core/Component.h"

namespace {

engine::Routine Delayed(std::function<void()> action, float delay) {
  co_await engine::Wait::Seconds(delay);
  if (action) action();
}

}  // namespace

engine::RoutineHandle ActionHelper::StartAction(engine::Component& owner, std::function<void()> action, float delay) {
  return owner.StartRoutine(Delayed(std::move(action), delay));
}
