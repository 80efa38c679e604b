#pragma once

#include <functional>

#include "engine/core/Routine.h"

namespace engine {
class Component;
}

// The utility library's delayed call: waits `seconds` of scaled game time, then calls `function`.
// The wait belongs to `owner`, so it ends quietly with it.
class GameUtils {
 public:
  static engine::RoutineHandle ExcuteFunction(engine::Component& owner, std::function<void()> function,
                                              float seconds);
};
