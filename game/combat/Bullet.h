#pragma once
// A straight shot: flies along `dir`, damages the first living enemy it touches, gone after 3 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/combat/CharacterType.h"

class Bullet : public engine::Component {
 public:
  static constexpr float kLifeTime = 3.0f;

  engine::Vec3 dir;
  int dame = 0;
  CharacterType characterType = CharacterType::Hero;
  float speed = 30;
  engine::Template hitParticle;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
