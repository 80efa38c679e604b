/*
 * Wires the road's triggers to the master and finishes the spline's shape when the road starts.
 */
#include "game/run/RunRoad.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/spline/SplineComputer.h"
#include "game/core/GameConfigs.h"
#include "game/run/ZuboMasterManager.h"

void RunRoad::Start() {
  if (!splineComputer) return;
  if (!splineComputer->triggerGroups.empty()) {
    auto& triggers = splineComputer->triggerGroups[0].triggers;
    for (size_t i = 0; i < triggers.size(); ++i) {
      if (i == 0) {
        // The listener keeps only the world and looks the master up when it fires, so the master
        // may be created later or be gone by then.
        triggers[i].AddListener([&world = world()] {
          if (ZuboMasterManager* master = ZuboMasterManager::Instance(world)) master->OnToGoal();
        });
      } else {
        triggers[i].AddListener([&world = world()] {
          if (ZuboMasterManager* master = ZuboMasterManager::Instance(world)) master->SetRevivePos();
        });
      }
    }
  }
  // The last point is pinned to the shared finalPoint, so each road ends at the same place
  // whatever its own data says.
  if (splineComputer->PointCount() > 0)
    splineComputer->SetPointPosition(splineComputer->PointCount() - 1, GameConfigs::finalPoint);
  splineComputer->gameObject().SetLayer(0);
}

void RunRoad::SetRunMapMaterial(std::shared_ptr<engine::Material> material) {
  // Found on first use and kept; a renderer assigned beforehand is left as it is.
  if (!rumMapRender) rumMapRender = splineComputer ? splineComputer->GetComponent<engine::MeshRenderer>() : nullptr;
  if (!rumMapRender || !material) return;
  rumMapRender->SetMaterial(std::move(material), 1);
}
