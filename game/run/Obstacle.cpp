/*
 * Gives the road's moving parts one endless tween each, set in Start on the part's own transform.
 * The shared base kills that tween on runner success or destruction, since loops of -1 never
 * finish. Disabling drops the subscription but leaves the tween alone.
 */
#include "game/run/Obstacle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/run/ObstacleAxe.h"
#include "game/run/ObstacleHammer.h"
#include "game/run/ObstacleRailColumn.h"
#include "game/run/ObstacleRotator.h"
#include "game/run/ObstacleSaw.h"
#include "game/run/ObstancleColumn.h"
#include "game/run/ZuboMasterManager.h"

using engine::Ease;
using engine::LoopType;
using engine::RotateMode;

void Obstacle::OnEnable() {
  subs_ += ZuboMasterManager::OnSuccessRunner(world()).Subscribe([this] { Freeze(); });
}
void Obstacle::OnDisable() { subs_.Clear(); }
void Obstacle::OnDestroy() { Freeze(); }
void Obstacle::Freeze() { engine::DOKill(transform()); }

namespace {
void Swing(engine::Transform& t, float time) {
  engine::DOLocalRotate(t, {0, 0, -90}, time, RotateMode::Fast).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
}
void Spin(engine::Transform& t, engine::Vec3 turn, float time) {
  engine::DOLocalRotate(t, turn, time, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Restart);
}
}  // namespace

void ObstacleAxe::Start() { Swing(transform(), time); }
void ObstacleHammer::Start() { Swing(transform(), time); }
// The target is the mirror of the starting x, so the offset must be set before Start. From x = 3
// with time 2 it reaches -3 after 2 s and is back after 4 s.
void ObstacleRailColumn::Start() {
  engine::DOLocalMoveX(transform(), -transform().LocalPosition().x, time)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}
void ObstacleRotator::Start() { Spin(transform(), {0, 360, 0}, time); }
void ObstancleColumn::Start() { Spin(transform(), {0, 360, 0}, time); }
void ObstacleSaw::Start() { Spin(transform(), {0, 0, 360}, time); }
