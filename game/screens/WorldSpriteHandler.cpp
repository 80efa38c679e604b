/*
 * Copies the main camera's rotation, leaving the object as it is without a camera.
 */
#include "game/screens/WorldSpriteHandler.h"

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

void WorldSpriteHandler::LateUpdate() {
  engine::Camera* cam = engine::Camera::Main(gameObject().world());
  if (!cam) return;
  transform().SetRotation(cam->transform().Rotation());
}
