#include "game/run/RunCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "game/board/CameraController.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

engine::Camera* RunCamera::Cam() const {
  if (camera) return camera;
  return GetComponent<engine::VirtualCamera>() ? nullptr : engine::Camera::Main();
}

engine::Transform* RunCamera::Moved() const {
  if (engine::Camera* c = Cam()) return &c->transform();
  return &transform();
}

void RunCamera::OnEnable() {
  if (engine::Camera* c = Cam(); c && !haveBoardPose_) {
    boardPos_ = c->transform().Position();
    boardRot_ = c->transform().Rotation();
    haveBoardPose_ = true;
  }
  LateUpdate();
}

void RunCamera::OnDisable() {
  if (auto* v = GetComponent<engine::VirtualCamera>()) v->priority = restPriority;
  engine::Camera* c = Cam();
  if (!c || !haveBoardPose_ || gameObject().IsDestroying() || c->gameObject().IsDestroying()) return;
  engine::DOKill(c->transform());
  engine::DOMove(c->transform(), boardPos_, returnTime).SetEase(engine::Ease::InOutSine);
  engine::DORotateQuaternion(c->transform(), boardRot_, returnTime).SetEase(engine::Ease::InOutSine);
}

void RunCamera::Shake(float amplitudeFrom, float seconds) {
  if (auto* v = GetComponent<engine::VirtualCamera>()) {
    if (CameraController::Instance) CameraController::Instance->ShakeCamera(v, amplitudeFrom, seconds);
    return;
  }
  amplitude = amplitudeFrom;
  engine::Tween::To([this] { return amplitude; }, [this](float v) { amplitude = v; }, 0.0f, seconds)
      .SetLink(this);
}

void RunCamera::LateUpdate() {
  engine::Transform* moved = Moved();
  if (!moved || !target) return;
  engine::Vec3 fwd = target->Forward();
  fwd.y = 0;
  fwd = fwd.SqrLength() > 1e-6f ? fwd.Normalized() : engine::Vec3::Forward();
  // Framed on the runner (also while it is knocked back), following part of its sideways offset.
  engine::Vec3 base = target->Position();
  if (runner)
    base = runner->transform().Position() - engine::Vec3{fwd.z, 0, -fwd.x} * (runner->motion.offset.x * (1 - lateralFollow));
  base.y = target->Position().y;
  const engine::Vec3 focus = base + fwd * lookAhead + engine::Vec3{0, 1, 0};
  engine::Vec3 pos = base - fwd * back + engine::Vec3{0, height, 0};
  // The shake's noise: small, so 7 reads as a hard knock rather than a jump.
  if (amplitude > 0.001f)
    pos += engine::Vec3{noise_.Range(-1.0f, 1.0f), noise_.Range(-1.0f, 1.0f), 0} * (amplitude * 0.06f);
  moved->SetPosition(pos);
  moved->LookAt(focus);
}
