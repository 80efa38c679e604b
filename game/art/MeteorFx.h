#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

// The meteor skill's fireball: falls from `height` above its object onto it, then hides the ball and
// plays the explosion child.
class MeteorFx : public engine::Component {
 public:
  float height = 18;
  float fallTime = 0.55f;
  void OnEnable() override;
  void Update() override;
  engine::Transform* ball = nullptr;
  engine::GameObject* blast = nullptr;
  bool Landed() const { return landed_; }

 private:
  float t_ = 0;
  bool landed_ = false;
};
