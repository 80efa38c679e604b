#pragma once
// A thrown projectile that turns to its aim point and flies along its forward axis; it damages the
// first living enemy it touches and is gone after 3 s. MagicCircle, ArrawTest and ToonBullet vary it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/combat/CharacterType.h"

class Arraw : public engine::Component {
 public:
  static constexpr float kLifeTime = 3.0f;

  engine::Vec3 dir;
  engine::Vec3 targetPos;
  int dame = 0;
  CharacterType characterType = CharacterType::Hero;
  float speed = 25;
  engine::Transform* parent = nullptr;
  engine::Template hitParticle;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  // Does nothing here; ToonBullet pushes its body.
  virtual void Throw(engine::Vec3 target);

 protected:
  virtual void OnStart();
};
