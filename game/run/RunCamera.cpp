#include "game/run/RunCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Billboard.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "game/board/CameraController.h"
#include "engine/spline/SplineFollower.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/core/Time.h"
#include "game/core/GameServices.h"
#include "game/run/ZuboMasterManager.h"

#include <algorithm>
#include <cmath>

engine::Camera* RunCamera::Cam() const {
  if (camera) return camera;
  return GetComponent<engine::VirtualCamera>() ? nullptr : engine::Camera::Main(gameObject().world());
}

engine::Transform* RunCamera::Moved() const {
  if (engine::Camera* c = Cam()) return &c->transform();
  return &transform();
}

float RunCamera::FieldOfView() const {
  if (auto* v = GetComponent<engine::VirtualCamera>()) return v->lens.fieldOfView;
  if (engine::Camera* c = Cam()) return c->fieldOfView;
  return 60;
}

namespace {
RunCamera::PetBox Measure(engine::GameObject& go) {
  RunCamera::PetBox box{go.transform().Position()};
  // The body and the level badge; effects come and go around it.
  for (engine::Renderer* r : go.GetComponentsInChildren<engine::Renderer>()) {
    const bool body = dynamic_cast<engine::MeshRenderer*>(r) != nullptr;
    if (!r->IsActiveAndEnabled() || (!body && !dynamic_cast<engine::Billboard*>(r))) continue;
    const engine::Bounds b = r->WorldBounds();
    box.low = std::min(box.low, b.Min().y - box.at.y);
    box.high = std::max(box.high, b.Max().y - box.at.y);
    if (body) box.bodyHigh = std::max(box.bodyHigh, b.Max().y - box.at.y);
    const engine::Vec3 off = b.center - box.at;
    box.radius = std::max(box.radius, std::sqrt(off.x * off.x + off.z * off.z) + std::max(b.extents.x, b.extents.z));
  }
  return box;
}
}  // namespace

void RunCamera::MeasurePets() {
  petBoxes_.clear();
  ZuboMasterManager* master = ZuboMasterManager::Instance(world());
  if (!master) return;
  masterBox_ = Measure(master->gameObject());
  for (const auto& pet : master->pets)
    if (engine::GameObject* go = pet.Get()) petBoxes_.push_back(Measure(*go));
}

bool RunCamera::PetsClear(engine::Vec3 pos, engine::Vec3 focus) const {
  const float tanV = std::tan(FieldOfView() * 0.5f * engine::kDeg2Rad);
  const engine::Camera* main = engine::Camera::Main(gameObject().world());
  const float tanH = tanV * (main ? main->Aspect() : 9.0f / 16.0f);
  const float lowest = 2 * bottomClear - 1, side = 1 - 2 * sideClear;  // in -1..1 of the frame
  const engine::Quat rot = engine::Quat::LookRotation(focus - pos);
  const engine::Vec3 fwd = rot * engine::Vec3::Forward(), up = rot * engine::Vec3::Up(), right = rot * engine::Vec3::Right();
  // Where a box shows on the frame's height (bottom, top), and whether it is whole inside the sides.
  struct Span {
    float bottom = 1, top = -1;
    bool whole = true;
  };
  auto span = [&](const PetBox& box, float high) {
    Span out;
    for (float h : {box.low, high})
      for (float s : {-box.radius, box.radius}) {
        const engine::Vec3 d = box.at + engine::Vec3{0, h, 0} + right * s - pos;
        const float depth = engine::Vec3::Dot(d, fwd);
        if (depth < 0.5f) return Span{1, -1, false};
        const float y = engine::Vec3::Dot(d, up) / (depth * tanV), x = engine::Vec3::Dot(d, right) / (depth * tanH);
        out.whole = out.whole && std::fabs(x) <= side;
        out.bottom = std::min(out.bottom, y);
        out.top = std::max(out.top, y);
      }
    return out;
  };
  // Bodies against bodies: the master wears no badge.
  const Span lead = span(masterBox_, masterBox_.bodyHigh);
  const float tallest = petToMaster * std::max(lead.top - lead.bottom, 0.0f);
  for (const PetBox& pet : petBoxes_) {
    const Span p = span(pet, pet.high), body = span(pet, pet.bodyHigh);
    if (!p.whole || p.bottom < lowest || body.top - body.bottom > tallest) return false;
  }
  return true;
}

void RunCamera::OnEnable() {
  // Only the first pose is kept, so switching on again during the return flight does not save a
  // halfway view.
  if (engine::Camera* c = Cam(); c && !haveBoardPose_) {
    boardPos_ = c->transform().Position();
    boardRot_ = c->transform().Rotation();
    haveBoardPose_ = true;
  }
  // Places the camera at once instead of leaving it at its old pose until the next late update.
  LateUpdate();
}

void RunCamera::OnDisable() {
  if (auto* v = GetComponent<engine::VirtualCamera>()) v->priority = restPriority;
  engine::Camera* c = Cam();
  // No return flight is started on objects that are being torn down.
  if (!c || !haveBoardPose_ || gameObject().IsDestroying() || c->gameObject().IsDestroying()) return;
  engine::DOKill(c->transform());
  engine::DOMove(c->transform(), boardPos_, returnTime).SetEase(engine::Ease::InOutSine);
  engine::DORotateQuaternion(c->transform(), boardRot_, returnTime).SetEase(engine::Ease::InOutSine);
}

void RunCamera::Shake(float amplitudeFrom, float seconds) {
  if (auto* v = GetComponent<engine::VirtualCamera>()) {
    if (CameraController::Instance(world())) CameraController::Instance(world())->ShakeCamera(v, amplitudeFrom, seconds);
    return;
  }
  amplitude = amplitudeFrom;
  engine::Tween::To(*this, [this] { return amplitude; }, [this](float v) { amplitude = v; }, 0.0f, seconds)
      .SetLink(this);
}

void RunCamera::LateUpdate() {
  if (!GameServices::Of(world()).looks().Shown()) return;  // framing is for the eye: nothing reads it headless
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
  // Drawn back at its height, so it looks down less, while the trailing pets would reach the banner's strip.
  auto placed = [&](float pull) { return base - fwd * (back + pull) + engine::Vec3{0, height, 0}; };
  MeasurePets();
  float want = 0;
  while (want < maxPullBack && !PetsClear(placed(want), focus)) want += 0.5f;
  // Back at once when a pet slips toward the banner, and in again slowly once the tail is short.
  const float rate = want > pullBack_ ? 14.0f : 1.2f;
  pullBack_ += (want - pullBack_) * (1 - std::exp(-rate * engine::Time::Of(*this).DeltaTime()));
  engine::Vec3 pos = placed(pullBack_);
  // The shake's noise: small, so 7 reads as a hard knock rather than a jump.
  if (amplitude > 0.001f)
    pos += engine::Vec3{noise_.Range(-1.0f, 1.0f), noise_.Range(-1.0f, 1.0f), 0} * (amplitude * 0.06f);
  moved->SetPosition(pos);
  moved->LookAt(focus);
}
