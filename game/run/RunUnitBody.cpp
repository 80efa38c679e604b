/*
 * Sets a unit to scale one and its capsule, if any, to boardRadius.
 */
#include "game/run/RunUnitBody.h"

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"

void RunUnitBody::ToBoard() {
  transform().SetLocalScale(engine::Vec3::One());
  if (auto* body = GetComponent<engine::CapsuleCollider>()) body->SetRadius(boardRadius);
}
