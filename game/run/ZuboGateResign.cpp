/*
 * Starts the master's throwing when it enters the gate's zone and stops it on leaving.
 */
#include "game/run/ZuboGateResign.h"

#include "engine/core/GameObject.h"
#include "game/run/ZuboGate.h"
#include "game/run/ZuboMasterManager.h"

void ZuboGateResign::Start() {
  if (!zuboGate) zuboGate = GetComponentInParent<ZuboGate>();
}

void ZuboGateResign::OnTrigger(engine::GameObject& toucher) {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  // Pets report their contacts too, so only the master's own object counts.
  if (!zuboGate || !master || &toucher != &master->gameObject() || master->isDeath) return;
  // Passes the counter as it stands on entry, which limits the throws to what the gate still
  // needs.
  master->OnEnterZuboGateResign(zuboGate->Amount(), zuboGate->target);
}

void ZuboGateResign::OnExit(engine::GameObject& toucher) {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!zuboGate || !master || &toucher != &master->gameObject()) return;
  master->OnExitZuboGateResign(zuboGate->target);
}
