#pragma once
// The run phase of the main scene: joystick, master, road building, and the link between the run and
// the router's run screens (run HUD, run-phase lose screen, start screen at the goal).
namespace engine {
class World;
class GameObject;
}  // namespace engine
class GamePlayUIController;

namespace RunScene {

void Build(engine::World& world, engine::GameObject& canvas, GamePlayUIController* router);

}  // namespace RunScene
