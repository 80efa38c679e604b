/*
 * Fits the combat camera's field of view to the window, swaps the material of an obstacle that
 * stands between this camera and zuboMaster, and shakes virtual cameras. Update casts the ray and
 * starts SeeThrough, which collects the obstacle's renderers through LookParts, swaps their
 * material and restores it three seconds later. currentRenderer ties the two together: while it is
 * set, Update does not start the routine again for that renderer.
 */
#include "game/board/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameServices.h"

void CameraController::Awake() { Instance.Set(this); }

void CameraController::OnDestroy() {
  Instance.Release(this);
}

void CameraController::Start() { unVisiable = engine::Resources::LoadMaterial("UnVisiable"); }

// Dividing by the aspect keeps the visible width constant as the window narrows: 9:16 gives about
// 66 degrees and 0.45 about 78. Windows wider than 9:16 keep the 66, and below 0.3 the angle stops
// growing.
float CameraController::BoardFieldOfView(float aspect) {
  constexpr float kPortrait = 9.0f / 16, kHalfTan = 0.3657f;  // tan(26 deg) * 9/16 * 0.75
  const float a = std::clamp(aspect, 0.3f, kPortrait);
  return 2 * std::atan(kHalfTan / a) * 180 / 3.14159265f;
}

void CameraController::Update() {
  if (combatCam) {
    const engine::Screen& screen = engine::Screen::Of(gameObject().world());
    // A window of zero height would divide by zero, so the last field of view is kept.
    if (screen.Height() > 0) combatCam->lens.fieldOfView = BoardFieldOfView(float(screen.Width()) / screen.Height());
  }
  if (!isUnVisual || !zuboMaster) return;
  // Clearing the view is only a look: where nothing is drawn, no ray.
  if (!GameServices::Of(gameObject().world()).looks().Shown()) return;
  const engine::Vec3 from = transform().Position();
  const engine::Vec3 to = zuboMaster->Position() - from;
  const float distance = to.Length();
  // The direction is divided by this distance below, so a camera exactly at the target has to stop
  // here.
  if (distance <= 0) return;
  engine::RaycastHit hit;
  // The ray ends at the target, so obstacles behind it are not hit.
  if (!engine::Physics::Raycast(gameObject().world(), from, to / distance, hit, distance, Obs) || !hit.collider) return;
  engine::GameObject& blocker = hit.collider->gameObject();
  auto* r = RendererOf(blocker);
  if (!r || r == currentRenderer) return;
  currentRenderer = r;
  StartRoutine(SeeThrough(r, blocker));
}

// The looks of an obstacle sit beside its collider: on it, under it, or on a sibling under the same parent.
engine::MeshRenderer* CameraController::RendererOf(engine::GameObject& blocker) {
  if (auto* r = blocker.GetComponentInChildren<engine::MeshRenderer>()) return r;
  engine::Transform* parent = blocker.transform().Parent();
  return parent ? parent->gameObject().GetComponentInChildren<engine::MeshRenderer>() : nullptr;
}

std::vector<engine::MeshRenderer*> CameraController::LookParts(engine::GameObject& blocker,
                                                             engine::MeshRenderer* found) {
  std::vector<engine::MeshRenderer*> out{found};
  engine::Transform* root = &blocker.transform();
  // Makes the same choice as RendererOf: the blocker itself when a renderer lies on or under it,
  // otherwise its parent. Only that root and its direct children are then added to the one already
  // found.
  if (!blocker.GetComponentInChildren<engine::MeshRenderer>()) root = root->Parent();
  if (!root) return out;
  auto add = [&out](engine::GameObject& go) {
    auto* r = go.GetComponent<engine::MeshRenderer>();
    // Duplicates must stay out: SeeThrough would save the second entry after the swap, and
    // restoring it would leave the replacement material on for good.
    if (r && std::find(out.begin(), out.end(), r) == out.end()) out.push_back(r);
  };
  add(root->gameObject());
  for (int i = 0; i < root->ChildCount(); ++i) add(root->GetChild(i)->gameObject());
  return out;
}

engine::Routine CameraController::SeeThrough(engine::MeshRenderer* r, engine::GameObject& blocker) {
  struct Part {
    engine::Ref<engine::GameObject> owner;
    engine::MeshRenderer* renderer;
    std::shared_ptr<engine::Material> original;
  };
  std::vector<Part> parts;
  for (engine::MeshRenderer* m : LookParts(blocker, r)) {
    // The original material has to be recorded before the swap on the next line.
    parts.push_back({&m->gameObject(), m, m->SharedMaterial()});
    if (unVisiable) m->SetSharedMaterial(unVisiable);
  }
  engine::Ref<engine::GameObject> gate = &blocker;
  CameraEffects& effects = GameServices::Of(gameObject().world()).camera();
  effects.ShowGateText(blocker, false);
  co_await engine::Wait::Seconds(3);
  // Objects may be destroyed during the wait. The raw renderer pointer is used only if its owner
  // still lives and still holds that same renderer.
  for (const Part& p : parts)
    if (engine::GameObject* go = p.owner.Get(); go && go->GetComponent<engine::MeshRenderer>() == p.renderer)
      p.renderer->SetSharedMaterial(p.original);
  if (engine::GameObject* g = gate.Get()) effects.ShowGateText(*g, true);
  currentRenderer = nullptr;
}

void CameraController::ShakeCamera(engine::VirtualCamera* virtualCam, float intencity, float time) {
  if (!virtualCam) return;
  // The tween's callbacks run after this call returns, so they hold a Ref and check it instead of
  // trusting the raw pointer.
  engine::Ref<engine::VirtualCamera> cam = virtualCam;
  // The shake starts at full strength at once and then eases to zero: intencity 2 over 0.5 s goes
  // from 2 to 0 in that time.
  virtualCam->noise.amplitudeGain = intencity;
  engine::Tween::To(*this, [cam] { return cam ? cam->noise.amplitudeGain : 0.0f; },
                    [cam](float v) {
                      if (auto* c = cam.Get()) c->noise.amplitudeGain = v;
                    },
                    0.0f, time)
      .SetLink(&virtualCam->gameObject());
}
