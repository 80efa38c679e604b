/*
 * Spins a decoration with one endless tween, begun only when looks are shown and killed on runner
 * success or destruction.
 */
#include "game/run/Rotator.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/GameServices.h"
#include "game/run/ZuboMasterManager.h"

void Rotator::Start() {
  if (!GameServices::Of(world()).looks().Shown()) return;  // nothing to collide with, and nobody sees it
  const engine::Vec3 e = transform().LocalEulerAngles();
  // Keeps the x and y angles and drives only z; starting from z 0, the move to 360 is a full turn.
  engine::DOLocalRotate(transform(), {e.x, e.y, 360}, 2.0f, engine::RotateMode::FastBeyond360)
      .SetEase(engine::Ease::Linear)
      .SetLoops(-1, engine::LoopType::Restart);
}
void Rotator::OnEnable() {
  subs_ += ZuboMasterManager::OnSuccessRunner(world()).Subscribe([this] { engine::DOKill(transform()); });
}
void Rotator::OnDisable() { subs_.Clear(); }
void Rotator::OnDestroy() { engine::DOKill(transform()); }
