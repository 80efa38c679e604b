#include "game/run/RunSetUp.h"

#include "engine/core/GameObject.h"
#include "game/board/BoardData.h"
#include "game/board/MapInformation.h"
#include "game/board/MatchManager.h"
#include "game/run/MasterEnemyAnimation.h"
#include "game/run/MasterEnemyController.h"
#include "game/run/RoadBuilder.h"
#include "game/run/RoadLayout.h"
#include "game/run/RunAssembly.h"

// Runs its work once, on the first frame when the match manager, its current road and the board
// data all exist; until then each Update returns and tries again.
void RunSetUp::Update() {
  MatchManager* mm = MatchManager::Instance(world());
  const BoardData* data = BoardData::Shared();
  if (done_ || !mm || !mm->currentRoad || !data) return;
  // Set before the index check, so a road index out of range also ends the waiting: Done() turns
  // true with no road laid.
  done_ = true;
  SetEnabled(false);
  const auto& roads = data->mapHolder.roads;
  if (mm->currentRoadIndex < 0 || mm->currentRoadIndex >= static_cast<int>(roads.size())) return;
  const RoadTemplate& road = roads[static_cast<size_t>(mm->currentRoadIndex)];
  const auto* layouts = RoadLayout::Shared();
  auto it = layouts ? layouts->find(road.name) : std::map<std::string, RoadLayout>::const_iterator{};
  // A road without a layout entry is still built, with a null layout.
  RoadBuilder::Build(*mm->currentRoad, road, layouts && it != layouts->end() ? &it->second : nullptr);
  if (dressRoad) dressRoad(*mm->currentRoad, road);
  // Comes after building and dressing, so the master receives a finished road.
  RunAssembly::AttachRoad(*mm->currentRoad);
  auto* info = mm->currentMap ? mm->currentMap->GetComponent<MapInformation>() : nullptr;
  // The controller's presence marks a master already woken, which keeps the components from being
  // added twice.
  if (info && info->enemyMaster && !info->enemyMaster->GetComponent<MasterEnemyController>()) {
    info->enemyMaster->AddComponent<MasterEnemyAnimation>();
    info->enemyMaster->AddComponent<MasterEnemyController>();
    if (dressEnemyMaster) dressEnemyMaster(*info->enemyMaster);
  }
}
