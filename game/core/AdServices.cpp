/*
 * Looks up the world's shared AdServices record; Of creates a missing one, while Find returns
 * null.
 */
#include "game/core/AdServices.h"

#include "engine/core/World.h"

AdServices& AdServices::Of(engine::World& world) {
  if (auto* s = world.Find<AdServices>()) return *s;
  return world.Emplace<AdServices>();
}


AdServices* AdServices::Find(engine::World& world) { return world.Find<AdServices>(); }
