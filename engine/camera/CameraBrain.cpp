/*
 * Moves the real camera once per Render-phase step. ManualUpdate picks the winning virtual camera,
 * starts a blend or cuts when the winner changed, updates the cameras involved and hands the
 * resulting pose to Apply. The last pose is kept in output_, which is where the next blend starts,
 * even if no camera was live in between.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace engine {

float CameraBlendDefinition::Evaluate(float t) const {
  t = math::Clamp01(t);
  switch (style) {
    case BlendStyle::Cut: return 1;
    case BlendStyle::Linear: return t;
    case BlendStyle::EaseIn: return t * t;
    case BlendStyle::EaseOut: return 1 - (1 - t) * (1 - t);
    case BlendStyle::EaseInOut: return t * t * (3 - 2 * t);
  }
  return t;
}

void CameraBrain::OnEnable() {
  // Before the renderer (order 0), after every LateUpdate has moved the targets.
  system_ = gameObject().world().AddSystem(FramePhase::Render, [this] {
    ManualUpdate(ignoreTimeScale ? Time::Of(*this).UnscaledDeltaTime() : Time::Of(*this).DeltaTime());
  }, -100);
}

// Only the system handle is reset. The live camera and blend progress stay, so enabling the brain
// again resumes them.
void CameraBrain::OnDisable() {
  system_.Reset();
}

// A null camera still matches kAnyCamera. Since the search stops at the first match, specific
// pairs must stand before wildcard ones.
CameraBlendDefinition CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera* to) const {
  const std::string& f = from ? from->gameObject().Name() : std::string();
  const std::string& t = to ? to->gameObject().Name() : std::string();
  for (const CustomBlend& b : customBlends) {
    bool fromOk = b.from == kAnyCamera || b.from == f;
    bool toOk = b.to == kAnyCamera || b.to == t;
    if (fromOk && toOk) return b.blend;
  }
  return defaultBlend;
}

VirtualCamera* CameraBrain::PickLive() const {
  VirtualCamera* best = nullptr;
  for (VirtualCamera* v : VirtualCamera::All(gameObject().world())) {
    if (!v->IsLive()) continue;
    if (!best || v->priority > best->priority ||
        (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
      best = v;
  }
  return best;
}

float CameraBrain::BlendWeight() const {
  if (!blending_) return 1;
  // A zero blend time counts as finished instead of dividing by zero. With EaseInOut, 0.5 s into a
  // 2 s blend gives t = 0.25 and a weight of about 0.156.
  return blend_.Evaluate(blend_.time > 0 ? blendElapsed_ / blend_.time : 1);
}

void CameraBrain::ManualUpdate(float dt) {
  VirtualCamera* next = PickLive();
  VirtualCamera* cur = live_.Get();
  if (next != cur) {
    CameraBlendDefinition def = BlendFor(cur, next);
    // Without an earlier output there is no pose to blend from, so the very first camera cuts in.
    if (haveOutput_ && next && def.style != BlendStyle::Cut && def.time > 0) {
      // Blend from wherever the camera is now (mid-blend included).
      outgoingSnapshot_ = output_;
      // A mid-blend pose belongs to no single camera, so it stays frozen as the start. Otherwise
      // the old camera is remembered and keeps updating while it fades out.
      outgoing_ = (blending_ || !cur) ? nullptr : cur;
      blend_ = def;
      blendElapsed_ = 0;
      blending_ = true;
    } else {
      blending_ = false;
      outgoing_ = nullptr;
    }
    live_ = next;
    // A negative dt snaps the new camera to its targets, so it doesn't drift in from an old damped
    // pose.
    if (next) next->UpdateState(-1);
  } else if (next) {
    next->UpdateState(dt);
  }
  if (!next) return;  // nothing live: the camera stays where it is

  CameraState s = next->State();
  if (blending_) {
    // Once the outgoing camera is no longer live, its last snapshot serves for the rest of the
    // blend.
    if (VirtualCamera* o = outgoing_.Get(); o && o->IsLive()) {
      o->UpdateState(dt);
      outgoingSnapshot_ = o->State();
    }
    blendElapsed_ += dt;
    float w = BlendWeight();
    s = CameraState::Lerp(outgoingSnapshot_, s, w);
    if (blendElapsed_ >= blend_.time) {
      blending_ = false;
      outgoing_ = nullptr;
      s = next->State();
    }
  }
  output_ = s;
  haveOutput_ = true;
  Apply(s);
}

void CameraBrain::Apply(const CameraState& s) {
  transform().SetPositionAndRotation(s.FinalPosition(), s.FinalRotation());
  if (auto* cam = GetComponent<Camera>()) {
    cam->fieldOfView = s.lens.fieldOfView;
    cam->nearClipPlane = s.lens.nearClipPlane;
    cam->farClipPlane = s.lens.farClipPlane;
  }
}

}  // namespace engine
