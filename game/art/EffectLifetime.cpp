/*
 * Counts down by frame time, then switches the object off for pools or destroys it.
 */
#include "game/art/EffectLifetime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

void EffectLifetime::Update() {
  left_ -= engine::Time::Of(*this).DeltaTime();
  if (left_ > 0) return;
  if (deactivate) gameObject().SetActive(false);
  else world().Destroy(&gameObject());
}
