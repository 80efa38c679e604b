#pragma once
#include <functional>
#include <vector>

namespace engine {
class World;
class GameObject;
}  // namespace engine

// One level: arena, board, cameras, pools and the screens.
void BuildMainScene(engine::World& world);

// Further builders the scene runs after its own, with the scene's interface canvas (buy and fight
// buttons, battle screens). Register once at start-up.
std::vector<std::function<void(engine::World&, engine::GameObject& canvas)>>& MainSceneExtensions();
