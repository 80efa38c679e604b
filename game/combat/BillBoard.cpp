#include "game/combat/BillBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/GameServices.h"

void BillBoard::Start() {
  trans = &transform();
  // Only the eye needs the bar turned and lifted over the head.
  if (!GameServices::Of(gameObject().world()).looks().Shown()) SetEnabled(false);
  if (!cam) cam = gameCamera;
}

void BillBoard::LateUpdate() {
  if (!trans) trans = &transform();
  if (headPoint) trans->SetPosition(headPoint->Position() + engine::Vec3{0, kHeadClearance, 0});
  // No camera bound: the one the looks show the world through, else the bars just turn with their units.
  if (!cam) cam = gameCamera;
  if (!cam) cam = GameServices::Of(gameObject().world()).looks().Viewer();
  if (!cam) return;
  trans->LookAt(trans->Position() + cam->Position());
}

void BillBoard::SetSizeHealthBar(float numScale) {
  if (!healthBarTrans) return;
  float modelScale = modelTrans ? modelTrans->LocalScale().x : 1.0f;
  if (modelScale == 0) modelScale = 1.0f;
  healthBarTrans->SetLocalScale(engine::Vec3::One() * (1.0f / modelScale * numScale));
}
