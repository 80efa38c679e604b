/*
 * Starts the master idling, looking for the animation among its children when none is assigned.
 */
#include "game/run/MasterEnemyController.h"

#include "engine/core/GameObject.h"
#include "game/run/MasterEnemyAnimation.h"

void MasterEnemyController::Start() {
  if (!masterEnemyAnimation) masterEnemyAnimation = GetComponentInChildren<MasterEnemyAnimation>();
  if (masterEnemyAnimation) masterEnemyAnimation->Idle();
}
