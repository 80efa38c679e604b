/*
 * Wires up the run's objects and later connects them to a road. BuildMaster creates the master,
 * its holders, the look point and the run camera, and leaves both followers standing. AttachRoad
 * then hands over the spline, so it needs a built master and a road that already carries RunRoad.
 * AddPilot is an optional extra on the same master.
 */
#include "game/run/RunAssembly.h"

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/GameObject.h"
#include "game/board/CameraController.h"
#include "game/core/GameServices.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/spline/SplineFollower.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunCamera.h"
#include "game/run/RunPilot.h"
#include "game/run/RunRoad.h"
#include "game/run/ZuboAnimationListener.h"
#include "game/run/ZuboMasterAnimation.h"
#include "game/run/ZuboMasterCollect.h"
#include "game/run/ZuboMasterManager.h"
#include "game/run/ZuboMasterMovement.h"

using namespace engine;

namespace RunAssembly {

ZuboMasterManager* BuildMaster(World& world, ui::Joystick* joystick) {
  GameObject* go = world.CreateObject("ZuboMaster");
  // Stays inactive until the end of the function, so the master is switched on only after its
  // references are set.
  go->SetActive(false);
  go->SetLayer(ZuboMasterManager::kRunLayer);
  auto* rb = go->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* capsule = go->AddComponent<CapsuleCollider>();
  capsule->SetRadius(0.6f);
  capsule->SetHeight(2.0f);
  capsule->SetCenter({0, 1, 0});
  capsule->SetIsTrigger(true);
  go->AddComponent<ZuboMasterCollect>();
  auto* follower = go->AddComponent<SplineFollower>();
  follower->follow = false;
  follower->useTriggers = true;
  // Index 0 is the group that RoadBuilder pushes onto the road's spline, with the goal and
  // checkpoints.
  follower->triggerGroup = 0;
  GameObject* visual = world.CreateObject("Visual", &go->transform());
  visual->AddComponent<engine::Animator>(ZuboMasterAnimation::Controller());
  visual->AddComponent<ZuboAnimationListener>();
  auto* master = go->AddComponent<ZuboMasterManager>();
  auto* anim = go->AddComponent<ZuboMasterAnimation>();
  auto* movement = go->AddComponent<ZuboMasterMovement>();
  movement->joystick = joystick;
  movement->splineFollower = follower;
  movement->visualHolder = &visual->transform();
  movement->zuboMasterAnimation = anim;
  master->splineFollower = follower;
  master->zuboMasterAnimation = anim;
  // Rows of three; running, each pet trails its slot by about five units (it closes a tenth of the gap
  // each physics step), so the first rows sit close behind the master.
  for (int k = 0; k < kHolders; ++k) {
    GameObject* h = world.CreateObject("Holder" + std::to_string(k), &go->transform());
    // The remainder picks the column and the quotient the row: holder 4 sits at x 0, z -2.8, and
    // holder 14, the last, at x 1.2, z -8.8.
    h->transform().SetLocalPosition({static_cast<float>(k % 3 - 1) * 1.2f, 0, -0.8f - 2.0f * static_cast<float>(k / 3)});
    master->holders.push_back(&h->transform());
  }

  GameObject* look = world.CreateObject("RunCamLook");
  auto* camFollower = look->AddComponent<SplineFollower>();
  camFollower->follow = false;
  camFollower->useTriggers = false;
  // It leads only the run camera, which frames nothing where nothing is seen.
  camFollower->SetEnabled(GameServices::Of(world).looks().Shown());
  master->camFollower = camFollower;
  // The rig's run camera leads during the run; without a rig the run camera moves the main camera.
  VirtualCamera* cine = CameraController::Instance(world) ? CameraController::Instance(world)->runCine : nullptr;
  GameObject* cam = cine ? &cine->gameObject() : world.CreateObject("RunnerCam");
  // Its target is set only further down; until then RunCamera's LateUpdate returns early.
  auto* runCam = cam->AddComponent<RunCamera>();
  if (cine) {
    // Save the old priority before overwriting it, because RunCamera puts restPriority back when
    // it is disabled.
    runCam->restPriority = cine->priority;
    cine->priority = RunCamera::kRunPriority;
    CameraController::Instance(world)->zuboMaster = &go->transform();
  }
  runCam->target = &look->transform();
  // This is the master's own follower, not the look point's, since the sideways offset the camera
  // partly follows lives in its motion.
  runCam->runner = follower;
  master->runnerCam = cam;
  // Thrown balls pass through the runners.
  Physics::IgnoreLayerCollision(go->world(), 12, ZuboMasterManager::kRunLayer, true);
  go->SetActive(true);
  return master;
}

void AttachRoad(GameObject& road) {
  ZuboMasterManager* master = ZuboMasterManager::Instance(road.world());
  auto* runRoad = road.GetComponent<RunRoad>();
  // Leaves everything as it was when the master, the RunRoad or its spline is absent.
  if (!master || !runRoad || !runRoad->splineComputer) return;
  master->SetSplieComputer(runRoad->splineComputer);
  if (auto* pilot = master->GetComponent<RunPilot>()) {
    const auto* roads = RoadLayout::Shared();
    // The road object's name is the key into the layouts. If the file is bad or has no such name,
    // the pilot gets a null layout; otherwise it points into the shared map and does not own the
    // entry.
    auto it = roads ? roads->find(road.Name()) : decltype(roads->end()){};
    pilot->layout = roads && it != roads->end() ? &it->second : nullptr;
  }
}

// The master must already carry its ZuboMasterMovement, which BuildMaster adds, because the
// pilot's reference is looked up here once.
void AddPilot(ZuboMasterManager& master) {
  auto* pilot = master.gameObject().AddComponent<RunPilot>();
  pilot->movement = master.GetComponent<ZuboMasterMovement>();
}

}  // namespace RunAssembly
