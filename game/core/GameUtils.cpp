/*
 * Forwards the delayed call to ActionHelper, passing the owner along and moving the callback
 * instead of copying it.
 */
#include "game/core/GameUtils.h"

#include "engine/core/Component.h"
#include "game/core/ActionHelper.h"

engine::RoutineHandle GameUtils::ExcuteFunction(engine::Component& owner, std::function<void()> function,
                                                float seconds) {
  return ActionHelper::StartAction(owner, std::move(function), seconds);
}
