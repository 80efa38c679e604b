/*
 * Forwards a component's requests to its game object and that object's world, so gameObject_ must
 * be set before any of them is called.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }
const std::string& Component::name() const { return gameObject_->Name(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Reached only on a real change, with enabled_ already updated when the world looks at it.
  gameObject_->world().Refresh(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Awake may start routines too, before OnEnable.
  if (!enabled_ || IsDestroying() || !gameObject_->ActiveInHierarchy()) {
    Log::Warning("Routine not started: " + gameObject_->Name() + " is inactive or disabled");
    return {};
  }
  // The component is passed as the routine's owner, which is how StopAllRoutines finds it.
  return gameObject().world().Get<RoutineScheduler>().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle h) { gameObject().world().Get<RoutineScheduler>().Stop(h); }
void Component::StopAllRoutines() { gameObject().world().Get<RoutineScheduler>().StopOwnedBy(this); }

}  // namespace engine
