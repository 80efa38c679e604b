#pragma once
// The run phase of the main scene: joystick, master, road building, the run HUD's ball counter and the
// stand-ins for the run's screens (goal: the board's buttons; death: a try-again panel).
namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace RunScene {

// `boardHud` is hidden during the run and shown when the master reaches the goal.
void Build(engine::World& world, engine::GameObject& canvas, engine::GameObject* boardHud);
// Hooks the road building into the map holder and the level set-up (idempotent).
void Bind();

}  // namespace RunScene
