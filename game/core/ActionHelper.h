#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

// The shared delayed action: waits `delay` seconds of scaled game time, then calls `action` if it is set.
// The wait belongs to `owner`, so it ends quietly with it.
class ActionHelper {
 public:
  static engine::RoutineHandle StartAction(engine::Component& owner, std::function<void()> action, float delay);
};
