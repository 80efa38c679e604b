#pragma once
// Looks of the run phase, attached only where something is drawn: the road surface with its kerbs,
// cages with their counters, balls, every obstacle kind, coins, keys, decorations, and the masters.
#include "engine/core/Template.h"

struct RoadTemplate;
class ZuboMasterManager;

namespace RunArt {

void DressRoad(engine::GameObject& root, const RoadTemplate& road);
void DressMaster(ZuboMasterManager& master);
void DressEnemyMaster(engine::GameObject& enemy);
engine::Template DressBall(engine::Template simulation);
engine::Template BallBurst();

}  // namespace RunArt
