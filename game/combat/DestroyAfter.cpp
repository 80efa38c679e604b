/*
 * A routine begun in Start waits lifeTime seconds, then destroys the whole game object.
 */
#include "game/combat/DestroyAfter.h"

#include "engine/core/World.h"

void DestroyAfter::Start() { StartRoutine(DestroyLater()); }

engine::Routine DestroyAfter::DestroyLater() {
  co_await engine::Wait::Seconds(lifeTime);
  world().Destroy(&gameObject());
}
