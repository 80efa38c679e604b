#include "game/run/RunUnitBody.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "game/art/UnitSkin.h"

void RunUnitBody::ToBoard() {
  transform().SetLocalScale(engine::Vec3::One());
  if (auto* body = GetComponent<engine::CapsuleCollider>()) body->SetRadius(boardRadius);
  onBoard_ = true;
  Show(1);
}

float RunUnitBody::AlphaAt(float distance) const {
  if (fadeFrom <= hiddenAt) return distance < hiddenAt ? 0.0f : 1.0f;
  return std::clamp((distance - hiddenAt) / (fadeFrom - hiddenAt), 0.0f, 1.0f);
}

void RunUnitBody::LateUpdate() {
  if (onBoard_) return;
  engine::Camera* cam = engine::Camera::Main(gameObject().world());
  if (!cam) return;
  Show(AlphaAt((transform().Position() - cam->transform().Position()).Length()));
}

void RunUnitBody::Show(float alpha) {
  if (alpha == shown_) return;
  shown_ = alpha;
  auto* skin = GetComponentInChildren<UnitSkin>();
  // A dying body fades on its own.
  if (skin && !skin->IsDead()) skin->SetAlpha(alpha);
  for (auto* bb : gameObject().GetComponentsInChildren<engine::Billboard>())
    if (bb->gameObject().Name() == "LevelBadge") bb->color.a = alpha;
}
