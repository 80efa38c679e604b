/*
 * Replaces Laser's start and after-move hooks: the bolt's EndPosition stays at the launch point
 * while its StartPosition follows the projectile.
 */
#include "game/combat/Electric.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/BattleSfx.h"
#include "game/combat/LightningBolt.h"
#include "game/core/GameConfigs.h"

// Laser::OnStart is not called, so its kLifeTime removal is not started here; AfterMove ends the
// flight by bolt length.
void Electric::OnStart() {
  const engine::Vec3 p = transform().Position();
  beamHead = beamTail = p;
  if (lightningBoltScript) lightningBoltScript->StartPosition = lightningBoltScript->EndPosition = p;
  BattleSfx::Play(world(), GameConfigs::ELECTRIC_KEY, 0.3f);
}

void Electric::AfterMove() {
  if (!lightningBoltScript) return;
  if (lightningBoltScript->Length() >= kMaxBolt) {
    gameObject().world().Destroy(&gameObject());
    return;
  }
  lightningBoltScript->StartPosition = transform().Position();
}
