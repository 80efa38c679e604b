/*
 * Destroys the ball on touch, adds one to the master's count, and plays the sound and an effect 3
 * units above the spot.
 */
#include "game/run/Zuboball.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/combat/ObjectPoolerManager.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"
#include "game/run/ZuboMasterManager.h"

void Zuboball::OnTrigger(engine::GameObject& /*toucher*/) {
  // A second touch while destruction is pending must not count the ball twice.
  if (gameObject().IsDestroying()) return;
  const engine::Vec3 pos = transform().Position();
  gameObject().world().Destroy(&gameObject());
  if (ZuboMasterManager* m = ZuboMasterManager::Instance(world())) m->SetNumZuboball(m->NumZuboball() + 1);
  SoundManager::Play(world(), GameConfigs::COLLECT_ZUBOBALL_KEY, 0.7f, true);
  if (ObjectPoolerManager* pool = ObjectPoolerManager::Instance(world())) pool->GetVFX(pool->BallCollect, pos + engine::Vec3{0, 3, 0});
}
