#pragma once

namespace engine {
class GameObject;
class World;
}
// The run's scene objects: the master with its followers, follow slots and steering, the run camera.

namespace engine::ui {
class Joystick;
}
class ZuboMasterManager;

namespace RunAssembly {

constexpr int kHolders = 15;

ZuboMasterManager* BuildMaster(engine::World& world, engine::ui::Joystick* joystick);
// Hands the level's road to the master and points the run camera at it.
void AttachRoad(engine::GameObject& road);
// The pilot of --autorun (after the road is attached).
void AddPilot(ZuboMasterManager& master);

}  // namespace RunAssembly
