/*
 * Spins an object by frame time, whatever the frame rate.
 */
#include "game/art/SpinFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void SpinFx::Update() {
  transform().Rotate({0, degreesPerSecond * engine::Time::Of(*this).DeltaTime(), 0}, engine::Space::Self);
}
