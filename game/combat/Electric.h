#pragma once
// A Laser whose bolt stretches from the launch point to the projectile; it is gone once the bolt
// reaches kMaxBolt, whether or not it touched anything.
#include "game/combat/Laser.h"

class LightningBolt;

class Electric : public Laser {
 public:
  static constexpr float kMaxBolt = 40.0f;

  LightningBolt* lightningBoltScript = nullptr;

 protected:
  void OnStart() override;
  void AfterMove() override;
};
