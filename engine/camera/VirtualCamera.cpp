/*
 * Computes the pose each virtual camera asks for and keeps a per-world list of the enabled ones.
 * UpdateState settles the position first, then aims from that new position, and adds noise last in
 * separate fields. The previous state_ is the starting point for damping, and stateValid_ tells
 * whether it may be used. CameraBrain goes through All to choose a camera, then calls UpdateState
 * before reading State.
 */
#include "engine/camera/VirtualCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace {
// Fraction of the remaining distance covered in dt, reaching 99% after `damping` seconds.
float DampFactor(float damping, float dt) {
  // Full coverage for zero damping also keeps the division below from seeing a zero.
  if (damping <= 0 || dt < 0) return 1;
  // 4.60517 is ln 100, so 1% remains after `damping` seconds and 10% after half of that. Being
  // exponential, two half steps towards a still target cover as much as one whole step.
  return 1.0f - std::exp(-4.60517f * dt / damping);
}

// Two incommensurate sines per channel: irregular enough to read as a shake, and repeatable.
float Wave(float t, float phase) {
  // The weights add up to 1, so the result stays within -1..1 and the profile's amplitudes are
  // true limits.
  return 0.6f * std::sin(2 * kPi * t + phase) + 0.4f * std::sin(2 * kPi * t * 2.31f + phase * 1.7f + 1.3f);
}
}  // namespace

CameraState CameraState::Lerp(const CameraState& a, const CameraState& b, float t) {
  CameraState s;
  s.position = Vec3::Lerp(a.position, b.position, t);
  s.rotation = Quat::Slerp(a.rotation, b.rotation, t);
  s.lens.fieldOfView = math::LerpUnclamped(a.lens.fieldOfView, b.lens.fieldOfView, t);
  s.lens.nearClipPlane = math::LerpUnclamped(a.lens.nearClipPlane, b.lens.nearClipPlane, t);
  s.lens.farClipPlane = math::LerpUnclamped(a.lens.farClipPlane, b.lens.farClipPlane, t);
  s.noisePosition = Vec3::Lerp(a.noisePosition, b.noisePosition, t);
  s.noiseRotation = Quat::Slerp(a.noiseRotation, b.noiseRotation, t);
  return s;
}

Transform* VirtualCamera::Follow() const {
  GameObject* g = follow_.Get();
  return g ? &g->transform() : nullptr;
}
void VirtualCamera::SetFollow(Transform* t) { follow_ = t ? &t->gameObject() : nullptr; }
Transform* VirtualCamera::LookAt() const {
  GameObject* g = lookAt_.Get();
  return g ? &g->transform() : nullptr;
}
void VirtualCamera::SetLookAt(Transform* t) { lookAt_ = t ? &t->gameObject() : nullptr; }

namespace {
// A world's enabled virtual cameras and how many were ever enabled there (the newest wins a tie).
struct VirtualCameras {
  std::vector<VirtualCamera*> all;
  uint64_t activations = 0;
};

// Creates the list on first use. All takes a const World and can't do that, so it falls back to a
// shared empty list.
VirtualCameras& CamerasOf(World& world) {
  if (auto* v = world.Find<VirtualCameras>()) return *v;
  return world.Emplace<VirtualCameras>();
}
}  // namespace

void VirtualCamera::OnEnable() {
  VirtualCameras& cams = CamerasOf(gameObject().world());
  if (std::find(cams.all.begin(), cams.all.end(), this) == cams.all.end()) cams.all.push_back(this);
  // Counts up on every enable, so a camera switched off and on again becomes the newest and wins
  // ties.
  activation_ = ++cams.activations;
  stateValid_ = false;
}

void VirtualCamera::OnDisable() {
  auto& all = CamerasOf(gameObject().world()).all;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// The reference is to the live list, so enabling or disabling a camera while looping over it would
// invalidate the loop.
const std::vector<VirtualCamera*>& VirtualCamera::All(const World& world) {
  static const std::vector<VirtualCamera*> none;
  const auto* v = world.Find<VirtualCameras>();
  return v ? v->all : none;
}

bool VirtualCamera::IsLive() const { return IsActiveAndEnabled(); }

void VirtualCamera::UpdateState(float dt) {
  bool snap = !stateValid_ || dt < 0;
  float step = snap ? -1.0f : dt;
  Transform& self = transform();
  // Damping continues from the stored pose, not the transform, so outside moves of a following
  // camera are overwritten.
  Vec3 pos = stateValid_ ? state_.position : self.Position();
  Quat rot = stateValid_ ? state_.rotation : self.Rotation();

  if (Transform* f = Follow()) {
    Vec3 off = binding == FollowBinding::LockToTarget ? f->Rotation() * followOffset : followOffset;
    Vec3 want = f->Position() + off;
    if (snap) {
      pos = want;
    } else {
      pos.x += (want.x - pos.x) * DampFactor(followDamping.x, step);
      pos.y += (want.y - pos.y) * DampFactor(followDamping.y, step);
      pos.z += (want.z - pos.z) * DampFactor(followDamping.z, step);
    }
  } else {
    pos = self.Position();
  }

  if (Transform* l = LookAt()) {
    Vec3 dir = l->Position() + lookAtOffset - pos;
    // A target closer than 0.0001 units gives no usable direction, so the previous rotation is
    // kept.
    if (dir.SqrLength() > 1e-8f) {
      Quat want = Quat::LookRotation(dir, Vec3::Up());
      rot = snap ? want : Quat::Slerp(rot, want, DampFactor(lookAtDamping, step));
    }
  } else if (!Follow() || binding != FollowBinding::LockToTarget) {
    // Without a look-at target the object's own rotation counts, unless the camera is locked to a
    // follow target, whose rotation is then copied undamped.
    rot = self.Rotation();
  } else {
    rot = Follow()->Rotation();
  }

  state_.position = pos;
  state_.rotation = rot.Normalized();
  state_.lens = lens;

  if (noise.enabled && noise.amplitudeGain != 0) {
    // Time is accumulated already scaled, so changing the frequency doesn't make the phase jump. A
    // snap or a zero dt leaves the phase where it was.
    if (dt > 0) noiseTime_ += dt * noise.frequencyGain * noise.profile.frequency;
    const NoiseProfile& p = noise.profile;
    float g = noise.amplitudeGain, t = noiseTime_;
    state_.noisePosition = {p.positionAmplitude.x * g * Wave(t, 0.0f), p.positionAmplitude.y * g * Wave(t, 2.1f),
                            p.positionAmplitude.z * g * Wave(t, 4.2f)};
    state_.noiseRotation = Quat::Euler(p.rotationAmplitude.x * g * Wave(t, 1.0f), p.rotationAmplitude.y * g * Wave(t, 3.1f),
                                       p.rotationAmplitude.z * g * Wave(t, 5.3f));
  } else {
    // Clears the last offset, which would otherwise stay in the pose after a shake ends.
    state_.noisePosition = {};
    state_.noiseRotation = Quat::Identity();
  }
  stateValid_ = true;
  // The virtual camera's own object follows its pose, as the editor shows it.
  self.SetPositionAndRotation(state_.position, state_.rotation);
}

}  // namespace engine
