/*
 * Counts the cage down, tells the views through events, and releases the units when the counter is
 * at 0 and the master is past.
 */
#include "game/run/ZuboGate.h"

#include "engine/core/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/spline/SplineProjector.h"
#include "game/core/GameConfigs.h"
#include "game/feedback/SoundManager.h"
#include "game/run/ZuboMasterManager.h"

void ZuboGate::SetAmount(int v) {
  amount = v;
  onAmountChanged.Raise(v);
  if (v == 0 && ZuboMasterManager::Instance(world())) ZuboMasterManager::Instance(world())->PlayHappiness();
}

void ZuboGate::TakeDamege() {
  // Stopping at 0 means further hits raise no event and do not start the happy pose again.
  if (amount > 0) SetAmount(amount - 1);
}

void ZuboGate::ShowAmountTxt(bool isShow) {
  amountShown = isShow;
  onShowAmount.Raise(isShow);
}

void ZuboGate::SetMatGate(GateMat m) {
  mat = m;
  onMat.Raise(m);
}

void ZuboGate::Start() {
  engine::Vec3 p = transform().Position();
  transform().SetPosition({p.x, -0.85f, p.z});
  // Sends the starting value through the event, so views already subscribed show it.
  SetAmount(amount);
}

void ZuboGate::FixedUpdate() {
  if (isActive || amount > 0) return;
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!master || !master->splineFollower || !splineProjector) return;
  // Both percents are measured along the spline; at equal values the gate still waits.
  if (splineProjector->GetPercent() >= master->splineFollower->GetPercent()) return;
  // Latched before the hand-over, so the units join only once.
  isActive = true;
  SoundManager::Play(world(), GameConfigs::COLLECT_ZUBO, 0.7f);
  for (auto& m : monsters)
    if (m) master->MonsterToholder(m.Get());
  onReleased.Raise();
}
