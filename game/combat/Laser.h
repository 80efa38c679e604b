#pragma once
// A shot with a beam behind it: the beam runs from the projectile back towards the launch point, at
// most kMaxBeam long. Damages the first living enemy it touches; gone after 2 s.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "game/combat/CharacterType.h"

class Laser : public engine::Component {
 public:
  static constexpr float kMaxBeam = 30.0f;
  static constexpr float kLifeTime = 2.0f;

  engine::Vec3 dir;
  int dame = 0;
  CharacterType characterType = CharacterType::Hero;
  float speed = 30;
  engine::Template hitParticle;
  // The beam's two ends: the projectile, and the launch point or kMaxBeam behind it. The art draws it.
  engine::Vec3 beamHead, beamTail;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 protected:
  void Fly();
  virtual void OnStart();
  virtual void AfterMove();
};
