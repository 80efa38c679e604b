#pragma once

namespace engine {
class GameObject;
class World;
}
// Builds the main scene's screens on its canvas and wires them to the router.

class GamePlayUIController;

namespace MainScreens {

GamePlayUIController* Build(engine::World& world, engine::GameObject& canvas);

}  // namespace MainScreens
