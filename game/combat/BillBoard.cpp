#include "game/combat/BillBoard.h"

#include "engine/core/Transform.h"

void BillBoard::Start() {
  trans = &transform();
  if (!cam) cam = gameCamera;
}

void BillBoard::LateUpdate() {
  if (!cam || !trans) return;
  trans->LookAt(trans->Position() + cam->Position());
}

void BillBoard::SetSizeHealthBar(float numScale) {
  if (!healthBarTrans) return;
  float modelScale = modelTrans ? modelTrans->LocalScale().x : 1.0f;
  if (modelScale == 0) modelScale = 1.0f;
  healthBarTrans->SetLocalScale(engine::Vec3::One() * (1.0f / modelScale * numScale));
}
