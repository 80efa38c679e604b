#pragma once
// Builds the main scene's screens on its canvas and wires them to the router.
#include "engine/core/World.h"

class GamePlayUIController;

namespace MainScreens {

GamePlayUIController* Build(engine::World& world, engine::GameObject& canvas);

}  // namespace MainScreens
