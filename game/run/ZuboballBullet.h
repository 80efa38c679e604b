#pragma once
// A thrown ball: pushed once toward its aim, it sweeps ahead every physics step and breaks one count of
// the first gate it meets. It lives in the pool's ring and is reused.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

namespace engine {
class Rigidbody;
}

class ZuboballBullet : public engine::Component {
 public:
  float colliderRadius = 1;
  float collideOffset = 0.15f;
  engine::LayerMask character = engine::LayerMask::All();
  engine::Rigidbody* rb = nullptr;
  float speed = 2000;
  engine::Vec3 direct;
  engine::GameObject* vfxParent = nullptr;
  bool OnlyDeactivate = false;

  void Awake() override;
  void Throw(engine::Vec3 direct);
  void FixedUpdate() override;
};
