/*
 * Removes a pet in the master's slots on touch, or raises the obstacle event for the master itself
 * unless it is dead or finished.
 */
#include "game/run/ZuboObstacles.h"

#include "engine/core/GameObject.h"
#include "game/run/ZuboMasterManager.h"

void ZuboObstacles::OnTrigger(engine::GameObject& toucher) {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!master) return;
  if (&toucher != &master->gameObject()) {
    if (master->IsContain(&toucher)) master->DeletePet(&toucher);
    return;
  }
  if (!master->isDeath && !master->isSuccessRun) ZuboMasterManager::OnZuboMasterTriggerObstacle(world()).Raise();
}
