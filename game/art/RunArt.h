#pragma once
// Looks of the run phase, attached only where something is drawn: the road surface with its kerbs,
// cages with their counters, balls, every obstacle kind, coins, keys, decorations, and the masters.
#include "game/art/ArenaLook.h"
#include "engine/core/Template.h"

struct RoadTemplate;
class ZuboMasterManager;

namespace RunArt {

// The land beside the road wears the map's ground colours.
void DressRoad(engine::GameObject& root, const RoadTemplate& road, const ArenaColors& land);
void DressMaster(ZuboMasterManager& master);
void DressEnemyMaster(engine::GameObject& enemy);
engine::Template DressBall(engine::Template simulation);
engine::Template BallBurst();

}  // namespace RunArt
