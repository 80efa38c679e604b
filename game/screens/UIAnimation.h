#pragma once
// Slides an interface object between an out position and its in position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class UIAnimation : public engine::Component {
 public:
  engine::Transform* trans = nullptr;
  engine::Vec3 inPos;
  engine::Vec3 outPos;
  engine::Ease ease = engine::Ease::OutBack;
  float timeAction = 0.5f;
  // Moves run on real time (the pause menu slides while the game is stopped).
  bool unscaled = true;

  void GoIn();
  void GoOut();
  void Awake() override;
};
