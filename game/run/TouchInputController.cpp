/*
 * Turns a single finger's drag into a sideways offset of the spline follower while the master
 * runs.
 */
#include "game/run/TouchInputController.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/spline/SplineFollower.h"
#include "game/run/ZuboMasterManager.h"

void TouchInputController::Update() {
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!splineFollower || (master && (master->isDeath || !master->isRunning))) return;
  if (engine::Input::Of(world()).TouchCount() != 1) return;
  const engine::Touch t = engine::Input::Of(world()).GetTouch(0);
  if (t.phase != engine::TouchPhase::Moved) return;
  auto& off = splineFollower->motion.offset;
  // A drag of 100 pixels moves 2.55 units at the default rate; the clamp keeps the master within
  // maxOffset on both sides.
  off.x = std::clamp(off.x + t.deltaPosition.x * unitsPerPixel, -maxOffset, maxOffset);
}
