/*
 * Copies the laser's head and tail into the line.
 */
#include "game/art/LaserLineFx.h"

#include "engine/render/LineRenderer.h"
#include "game/combat/Laser.h"

void LaserLineFx::LateUpdate() {
  if (laser && line) line->SetPositions({laser->beamHead, laser->beamTail});
}
